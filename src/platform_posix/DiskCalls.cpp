#include "platform_posix/DiskCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace vt {

DiskCalls DiskCalls::system() {
    DiskCalls calls;
    calls.syncFile = [](int fd) { return ::fsync(fd); };
    calls.syncFileSystem = [](int fd) { return ::syncfs(fd); };
    calls.rename = [](const char* from, const char* to, unsigned flags) {
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
    };
    calls.link = [](const char* from, const char* to) { return ::link(from, to); };
    return calls;
}

}  // namespace vt
