/*
 * Builds the calls that go straight to the system. Each lambda passes its arguments through and
 * returns the system's result, leaving errno as the call set it.
 */
#include "platform_posix/DiskCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

DiskCalls DiskCalls::system() {
    DiskCalls calls;
    calls.write = [](int fd, const void* data, std::size_t size) {
        return ::write(fd, data, size);
    };
    calls.chmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
    calls.syncFile = [](int fd) { return ::fsync(fd); };
    calls.syncFileSystem = [](int fd) { return ::syncfs(fd); };
    // AT_FDCWD on both sides takes relative names from the working folder. Flags of 0 make a plain
    // rename.
    calls.rename = [](const char* from, const char* to, unsigned flags) {
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
    };
    calls.link = [](const char* from, const char* to) { return ::link(from, to); };
    return calls;
}

}  // namespace vt
