#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "ChildProcess.h"

namespace vt::test {

// Another program that writes in `folder`: a child process that holds the folder's lock, as
// a writer does; `locked` tells that it took it. It holds the lock until it is killed, or
// with `forMs` lets go after that long, making the file "done" in the folder just before.
inline ChildProcess writerIn(const std::string& folder, bool& locked, int forMs = -1) {
    const auto lock = [folder](const TellParent& tell) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        tell(fd >= 0 && ::flock(fd, LOCK_EX) == 0);
    };
    return forMs < 0 ? startWaitingChild(lock, locked)
                     : startTellingChild(
                           [&](const TellParent& tell) {
                               lock(tell);
                               ::usleep(static_cast<useconds_t>(forMs) * 1000);
                               const std::string done = folder + "/done";
                               const int fd = ::open(done.c_str(), O_WRONLY | O_CREAT, 0644);
                               return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
                           },
                           locked);
}

}  // namespace vt::test
