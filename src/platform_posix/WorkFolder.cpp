#include "platform_posix/WorkFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

// Why the name `real`, described by `st`, is not the folder asked for.
std::string notTheFolder(const std::string& real, const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return real + ": is a link, not a folder";
    if (!S_ISDIR(st.st_mode)) return real + ": is not a folder";
    return real +
           ": another folder has taken the name of the one Vantrel used, and is left as it is";
}

// Opens the folder `real` itself, never the one a link of that name points to. Gives its
// descriptor, or -1 with errno set and, unless nothing bears the name, the reason.
int openFolderItself(const std::string& real, std::string& reason) {
    const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno == ENOENT) return fd;
    const int error = errno;
    struct stat st;
    if (::lstat(real.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        reason = notTheFolder(real, st);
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
            if (::fstat(fd, &opened) != 0) {
                reason = posix::errnoText(real);
                ::close(fd);
                return FolderLock::Unavailable;
            }
            // This object may hold the folder's lock already: the lock of another
            // descriptor would be refused as if another process held it.
            if (lockedFolder_ >= 0 && ::fstat(lockedFolder_, &other) == 0 &&
                posix::sameEntry(opened, other)) {
                ::close(fd);
                return FolderLock::Taken;
            }
            // Another user's folder is theirs, whatever it holds: it is neither used nor
            // changed. All is decided on the folder opened, so no other can take its place.
            if (opened.st_uid != ::geteuid()) {
                ::close(fd);
                reason = real + ": belongs to another user";
                return FolderLock::OwnedByAnother;
            }
            // Nobody else may enter the user's own folder, nor lock it.
            if ((opened.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
                reason = posix::errnoText(real);
                ::close(fd);
                return FolderLock::Unavailable;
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
            if (::lstat(real.c_str(), &other) == 0 && posix::sameEntry(opened, other)) {
                if (lockedFolder_ >= 0) ::close(lockedFolder_);
                lockedFolder_ = fd;
                askedPath_ = path;
                lockedPath_ = real;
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

bool WorkFolder::isLockedFolder(const std::string& folder) const {
    return lockedFolder_ >= 0 && (folder == askedPath_ || folder == lockedPath_);
}

bool WorkFolder::holds(const std::string& path, Entry& entry) const {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || !isLockedFolder(parentFolder(path))) return false;
    entry.name = path.substr(slash + 1);
    if (entry.name.empty() || entry.name == "." || entry.name == "..") return false;
    struct stat st;
    std::vector<std::string> names;
    std::string found;
    if (::fstatat(lockedFolder_, entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
        posix::readNames(lockedFolder_, names) &&
        CaseInsensitiveNames::findIn(names, entry.name, found))
        entry.name = found;
    entry.shown = joinPath(parentFolder(path), entry.name);
    return true;
}

IoResult WorkFolder::write(const Entry& file, const std::string& bytes, const DiskCalls& disk) {
    const char* name = file.name.c_str();
    struct stat st;
    if (::fstatat(lockedFolder_, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) return IoResult::failure(file.shown + ": is a folder");
        if (S_ISREG(st.st_mode) && posix::isReadOnly(st))
            return IoResult::failure(file.shown + ": the file is read-only");
    }
    // A hidden temporary with a short name of its own, which fits wherever the file's does.
    // A name left by a process of this id that never ended is passed over.
    std::string temp;
    int fd = -1;
    for (int n = 1; fd < 0 && n <= 1000; ++n) {
        temp = ".vt-" + std::to_string(::getpid()) + "-" + std::to_string(n);
        fd = ::openat(lockedFolder_, temp.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return posix::temporaryNotMade(lockedPath_, file.shown);
    }
    if (fd < 0) return IoResult::failure(file.shown + ": no free name for a temporary beside it");
    IoResult result = posix::finishTemporary(disk, fd, bytes, std::nullopt);
    if (result && ::renameat(lockedFolder_, temp.c_str(), lockedFolder_, name) != 0)
        result = IoResult::failure(std::strerror(errno));
    if (!result) {
        ::unlinkat(lockedFolder_, temp.c_str(), 0);
        result.reason = file.shown + ": " + result.reason;
    }
    return result;
}

IoResult WorkFolder::emptyAndRemove(const std::string& path) {
    // The locked folder is emptied through its lock, wherever it is now.
    const bool locked = isLockedFolder(path);
    const std::string real = locked ? lockedPath_ : names_.resolve(path);
    std::string reason;
    const int fd = locked ? lockedFolder_ : openFolderItself(real, reason);
    if (fd < 0) return errno == ENOENT ? IoResult::success() : IoResult::failure(reason);
    const IoResult emptied = emptying_.empty(fd, real);
    // The name goes only while it names the folder emptied: rmdir takes no link, and a
    // folder that took its name is somebody else's.
    struct stat folder;
    struct stat named;
    const bool described = ::fstat(fd, &folder) == 0;
    const bool found = ::lstat(real.c_str(), &named) == 0;
    const int error = errno;
    if (!locked) ::close(fd);
    if (!emptied) return emptied;
    if (!found && error == ENOENT) return IoResult::success();  // the name is gone already
    errno = error;
    if (!found) return IoResult::failure(posix::errnoText(real));
    if (!described || !posix::sameEntry(folder, named))
        return IoResult::failure(notTheFolder(real, named));
    if (::rmdir(real.c_str()) != 0) return IoResult::failure(posix::errnoText(real));
    names_.noteRemoved(real);
    return IoResult::success();
}

}  // namespace vt
