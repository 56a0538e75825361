#include "platform_posix/FolderLocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

// How often a lock held elsewhere is asked for again.
constexpr std::chrono::milliseconds kPoll{20};

}  // namespace

FolderLocks::~FolderLocks() {
    for (const Held& lock : held_) ::close(lock.fd);
}

IoResult FolderLocks::take(const std::vector<std::string>& folders,
                           std::chrono::milliseconds patience, std::string& busy) {
    struct Wanted {
        Held lock;
        std::string folder;
    };
    std::vector<Wanted> wanted;
    IoResult result = IoResult::success();
    // The work folder is locked already, through its own descriptor: a second lock of it
    // would be refused against this process's own.
    struct stat work;
    const bool workFolderLocked =
        workFolder_.descriptor() >= 0 && ::fstat(workFolder_.descriptor(), &work) == 0;
    for (const std::string& folder : folders) {
        // A folder that cannot be opened (one that is not there) takes no temporary either:
        // what is written there fails and says why.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            continue;
        }
        const auto same = [&st](const Held& lock) {
            return lock.device == st.st_dev && lock.inode == st.st_ino;
        };
        if ((workFolderLocked && posix::sameEntry(work, st)) ||
            std::any_of(held_.begin(), held_.end(), same) ||
            std::any_of(wanted.begin(), wanted.end(),
                        [&same](const Wanted& other) { return same(other.lock); })) {
            ::close(fd);
            continue;
        }
        wanted.push_back({{st.st_dev, st.st_ino, fd}, folder});
    }
    std::sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
        return a.lock.device != b.lock.device ? a.lock.device < b.lock.device
                                              : a.lock.inode < b.lock.inode;
    });
    const auto until = std::chrono::steady_clock::now() + patience;
    for (const Wanted& next : wanted) {
        if (!result) {
            ::close(next.lock.fd);
            continue;
        }
        while (::flock(next.lock.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                result = IoResult::failure(posix::errnoText(next.folder));
            } else if (std::chrono::steady_clock::now() >= until) {
                result = IoResult::failure(next.folder +
                                           ": another program is writing in this folder and "
                                           "has not finished");
            } else {
                std::this_thread::sleep_for(kPoll);
                continue;
            }
            break;
        }
        if (result) {
            held_.push_back(next.lock);
        } else {
            busy = next.folder;
            ::close(next.lock.fd);
        }
    }
    return result;
}

}  // namespace vt
