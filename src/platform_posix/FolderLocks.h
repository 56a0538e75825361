#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/WorkFolder.h"

namespace vt {

// The locks that tell a running writer: whoever makes temporaries in a folder holds an
// advisory lock (flock) on the folder's own descriptor from before the first one until
// they are gone, and the sweep of what killed writers left takes the same lock without
// waiting and leaves a folder whose lock is held alone. The system drops a lock when its
// process ends, however it ends. This object holds the locks it took until it goes.
class FolderLocks {
public:
    // The work folder holds a lock of this process already (the one that keeps a second
    // Vantrel out); it is never locked a second time.
    explicit FolderLocks(const WorkFolder& workFolder) : workFolder_(workFolder) {}
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;
    ~FolderLocks();

    // Takes the locks of `folders` that this object does not hold yet, in the order of
    // their device and inode, so that two processes that take several never wait for each
    // other. A lock that another process holds is asked for again for up to `patience`.
    // On failure `busy` is the folder whose lock could not be taken (the locks taken so far
    // stay held) and the reason says that another program is writing there.
    IoResult take(const std::vector<std::string>& folders, std::chrono::milliseconds patience,
                  std::string& busy);

private:
    struct Held {
        dev_t device;
        ino_t inode;
        int fd;
    };

    const WorkFolder& workFolder_;
    std::vector<Held> held_;
};

}  // namespace vt
