/*
 * Empties a folder depth first. Each entry is examined without following links; a subfolder is
 * opened through openSubfolder, emptied by a recursive call, closed, and then removed. Every
 * removal is noted in names_. The first failure ends the walk and becomes the result, and entries
 * already removed stay gone.
 */
#include "platform_posix/FolderEmptying.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

int FolderEmptying::openSubfolder(int folder, const std::string& name, const std::string& shown,
                                  IoResult& failure) {
    // Opened without crossing a mount point (a bind mount of the same file system too) and
    // without following a link; where the system has no such call, the file system's
    // device number tells (a sandbox may refuse the call as if the system had none).
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    // With these resolve flags, openat2 fails with EXDEV on crossing a mount and with ELOOP on a
    // link, so this one call checks both.
    int fd = static_cast<int>(::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how));
    if (fd < 0 && (errno == ENOSYS || errno == EPERM)) {
        // The fallback keeps O_NOFOLLOW, so a link standing where the subfolder was still fails;
        // only the mount check moves to the device comparison below.
        fd = ::openat(folder, name.c_str(), static_cast<int>(how.flags));
        struct stat inside;
        struct stat holder;
        if (fd >= 0 && (::fstat(fd, &inside) != 0 || ::fstat(folder, &holder) != 0 ||
                        inside.st_dev != holder.st_dev)) {
            ::close(fd);
            fd = -1;
            // Set so that the reason below names a mount rather than the error of the last call.
            errno = EXDEV;
        }
    }
    if (fd >= 0) return fd;
    failure = errno == EXDEV ? IoResult::failure(shown + ": another file system is mounted there")
                             : IoResult::failure(posix::errnoText(shown));
    return -1;
}

IoResult FolderEmptying::empty(int folder, const std::string& shown) {
    std::vector<std::string> names;
    if (!posix::readNames(folder, names)) return IoResult::failure(posix::errnoText(shown));
    // Sorted ignoring case, so entries go in the same order whatever order the system lists them
    // in.
    std::sort(names.begin(), names.end(), lessIgnoreCase);
    for (const auto& name : names) {
        if (name == "." || name == "..") continue;
        const std::string entry = joinPath(shown, name);
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // gone meanwhile
            return IoResult::failure(posix::errnoText(entry));
        }
        int flags = 0;
        if (S_ISDIR(st.st_mode)) {
            IoResult failure;
            const int inside = openSubfolder(folder, name, entry, failure);
            if (inside < 0) return failure;
            // The subfolder is closed before its result is checked, so a failure deep inside
            // leaves no descriptor open.
            const IoResult emptied = empty(inside, entry);
            ::close(inside);
            if (!emptied) return emptied;
            flags = AT_REMOVEDIR;
        } else if (S_ISREG(st.st_mode) && posix::isReadOnly(st)) {
            return IoResult::failure(entry + ": the file is read-only");
        }
        if (::unlinkat(folder, name.c_str(), flags) != 0)
            return IoResult::failure(posix::errnoText(entry));
        names_.noteRemoved(entry);
    }
    return IoResult::success();
}

}  // namespace vt
