#include "platform_posix/PosixProgramLauncher.h"

#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace vt {

bool PosixProgramLauncher::start(const std::string& path) {
    // The path is run as it stands: no shell sees it, so nothing in it is interpreted.
    // The child is left to itself; main sets up once that finished children are reaped.
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    return ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace vt
