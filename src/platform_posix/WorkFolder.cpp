#include "platform_posix/WorkFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

// Opens the folder `real` itself, never the one a link of that name points to. Gives its
// descriptor, or -1 with errno set and, unless nothing bears the name, the reason.
int openFolderItself(const std::string& real, std::string& reason) {
    const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno == ENOENT) return fd;
    const int error = errno;
    struct stat st;
    const bool described = ::lstat(real.c_str(), &st) == 0;
    if (described && S_ISLNK(st.st_mode))
        reason = real + ": is a link, not a folder";
    else if (described && !S_ISDIR(st.st_mode))
        reason = real + ": is not a folder";
    else
        reason = real + ": " + std::strerror(error);
    errno = error;
    return -1;
}

}  // namespace

WorkFolder::~WorkFolder() {
    if (lockedFolder_ >= 0) ::close(lockedFolder_);
}

FolderLock WorkFolder::lock(const std::string& path, std::string& reason) {
    // The lock belongs to the folder that was opened. A folder removed in between (the
    // exit of another instance) leaves this process locking a folder nobody else can
    // find, so the lock is taken again on the folder that now bears the name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string real = names_.resolve(path);
        const int fd = openFolderItself(real, reason);
        if (fd < 0 && errno != ENOENT) return FolderLock::Unavailable;
        if (fd >= 0) {
            struct stat opened;
            struct stat other;
            const bool described = ::fstat(fd, &opened) == 0;
            // This object may hold the folder's lock already: the lock of another
            // descriptor would be refused as if another process held it.
            if (described && lockedFolder_ >= 0 && ::fstat(lockedFolder_, &other) == 0 &&
                posix::sameEntry(opened, other)) {
                ::close(fd);
                return FolderLock::Taken;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int error = errno;
                ::close(fd);
                if (error == EWOULDBLOCK) return FolderLock::HeldElsewhere;
                errno = error;
                reason = posix::errnoText(real);
                return FolderLock::Unavailable;
            }
            // Still the folder that bears the name, itself and not through a link.
            if (described && ::lstat(real.c_str(), &other) == 0 &&
                posix::sameEntry(opened, other)) {
                if (lockedFolder_ >= 0) ::close(lockedFolder_);
                lockedFolder_ = fd;
                return FolderLock::Taken;
            }
            ::close(fd);
        }
        names_.noteRemoved(real);
        const IoResult made = files_.makeFolder(real);
        if (!made) {
            reason = made.reason;
            return FolderLock::Unavailable;
        }
    }
    reason = path + ": the folder is removed and made again by another process all the time";
    return FolderLock::Unavailable;
}

bool WorkFolder::isLocked(const std::string& folder) const {
    struct stat named;
    struct stat locked;
    return lockedFolder_ >= 0 && ::fstat(lockedFolder_, &locked) == 0 &&
           posix::statPath(folder, named) && posix::sameEntry(named, locked);
}

IoResult WorkFolder::emptyAndRemove(const std::string& path) {
    const std::string real = names_.resolve(path);
    std::string reason;
    const int fd = openFolderItself(real, reason);
    if (fd < 0) return errno == ENOENT ? IoResult::success() : IoResult::failure(reason);
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const IoResult failure = IoResult::failure(posix::errnoText(real));
        ::close(fd);
        return failure;
    }
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end(), lessIgnoreCase);
    IoResult result = IoResult::success();
    for (const auto& name : names) {
        struct stat st;
        if (name == "." || name == ".." ||
            ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            continue;
        const std::string entry = joinPath(real, name);
        if (S_ISREG(st.st_mode) && posix::isReadOnly(st))
            result = IoResult::failure(entry + ": the file is read-only");
        else if (::unlinkat(fd, name.c_str(), 0) != 0)
            result = IoResult::failure(posix::errnoText(entry));
        if (!result) break;
        names_.noteRemoved(entry);
    }
    ::closedir(dir);
    if (!result) return result;
    // The name goes only as the folder it is: rmdir takes no link.
    if (::rmdir(real.c_str()) != 0) return IoResult::failure(posix::errnoText(real));
    names_.noteRemoved(real);
    return IoResult::success();
}

}  // namespace vt
