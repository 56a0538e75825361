#include "platform_posix/PosixProgramLauncher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vt {

bool PosixProgramLauncher::start(const std::string& path) {
    // The path is run as it stands: no shell sees it, so nothing in it is interpreted.
    // The child is left to itself; SIGCHLD is ignored so that it leaves no zombie.
    ::signal(SIGCHLD, SIG_IGN);
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    return ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace vt
