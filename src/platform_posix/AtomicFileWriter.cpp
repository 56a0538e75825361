/*
 * Replaces one file through a temporary beside it. It resolves the name ignoring case, follows
 * links to the file really written, and keeps that file's mode. It then writes the temporary,
 * syncs and closes it, and renames it over the file. On any failure the temporary is unlinked and
 * the reason names the real file.
 */
#include "platform_posix/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

IoResult AtomicFileWriter::write(const std::string& path, const std::string& bytes) {
    std::string real;
    if (const IoResult through = links_.fileToWrite(names_.resolve(path), real); !through)
        return through;
    mode_t mode;
    if (const IoResult replaceable = posix::modeForReplacing(real, mode); !replaceable)
        return replaceable;
    const std::vector<std::string> target = {fileNamePart(real)};
    // Before a new temporary is opened, what was left in this folder is settled for this one file.
    leftovers_.settle(posix::folderKey(real), &target, true);
    std::string realTemp;
    IoResult failure;
    const int fd = temporaryNames_.openBeside(real, mode, {}, realTemp, failure);
    if (fd < 0) return failure;
    IoResult result = posix::writeAll(fd, bytes);
    if (result && disk_.syncFile(fd) != 0) result = IoResult::failure(std::strerror(errno));
    if (::close(fd) != 0 && result) result = IoResult::failure(std::strerror(errno));
    if (result) ::fchmodat(AT_FDCWD, realTemp.c_str(), mode, 0);
    if (result && disk_.rename(realTemp.c_str(), real.c_str(), 0) != 0)
        result = IoResult::failure(std::strerror(errno));
    // The name is noted only once the rename has succeeded, so a listing read during a command
    // gains it.
    if (result) names_.noteAdded(real);
    if (!result) {
        ::unlink(realTemp.c_str());
        // The temporary is the tool's own business: the reason names the file the user knows.
        result.reason = real + ": " + result.reason;
    }
    return result;
}

}  // namespace vt
