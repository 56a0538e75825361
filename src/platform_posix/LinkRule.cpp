#include "platform_posix/LinkRule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

IoResult LinkRule::followLinks(const std::string& path, std::string& file) {
    file = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0) {
            if (file == path) return IoResult::success();  // a new file
            if (errno == ENOENT)
                return IoResult::failure(path + ": the link leads to " + file +
                                         ", where there is no file");
            return IoResult::failure(posix::errnoText(file));
        }
        if (!S_ISLNK(st.st_mode)) return IoResult::success();
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) +
                                 1);
        const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return IoResult::failure(posix::errnoText(file));
        const std::string leadsTo(target.data(), static_cast<std::size_t>(n));
        const std::string folder = parentFolder(file);
        if (leadsTo[0] == '/' || folder.empty())
            file = leadsTo;
        else
            file = (folder == "/" ? folder : folder + "/") + leadsTo;
    }
    errno = ELOOP;
    return IoResult::failure(posix::errnoText(path));
}

IoResult LinkRule::fileToWrite(const std::string& named, std::string& file) const {
    if (workFolder_.isLocked(posix::folderKey(named))) {
        file = named;
        return IoResult::success();
    }
    return followLinks(named, file);
}

}  // namespace vt
