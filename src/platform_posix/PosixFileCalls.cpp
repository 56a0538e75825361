/*
 * Thin helpers over the POSIX file calls that the file layer shares: stat and identity checks by
 * device and inode, folder listings, read and write loops that retry on EINTR, and the steps of an
 * atomic write. In an atomic write, modeForReplacing picks the new file's mode first.
 * finishTemporary then writes, gives the mode, syncs and closes the temporary, in that order.
 * syncFolders makes the folders' names durable once per folder. Failures come back as IoResult
 * texts built from errno, and temporaryNotMade words the failure to create the temporary.
 */
#include "platform_posix/PosixFileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Text.h"

namespace vt::posix {

std::string errnoText(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

bool statPath(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

bool isReadOnly(const struct stat& st) {
    // 0222 covers the owner, group and other write bits, so 0444 counts as read-only and 0644 does
    // not.
    return (st.st_mode & 0222) == 0;
}

bool sameEntry(const struct stat& a, const struct stat& b) {
    // Device and inode together identify the file itself, so two hard links to one file compare
    // equal.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first;
    struct stat second;
    // lstat is used so that a link and the file it points to differ; a name that cannot be
    // described makes the answer false.
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           sameEntry(first, second);
}

std::string folderKey(const std::string& path) {
    const std::string folder = parentFolder(path);
    // An empty parent becomes ".", so callers always get a path they can open.
    return folder.empty() ? "." : folder;
}

namespace {

// The names in the folder `folder` names from `at`.
bool readNamesAt(int at, const char* folder, std::vector<std::string>& names) {
    // O_DIRECTORY makes the open fail on anything but a folder; O_CLOEXEC keeps the descriptor out
    // of spawned programs.
    const int fd = ::openat(at, folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* dir = ::fdopendir(fd);
    // Until fdopendir succeeds the descriptor is still ours to close; after that, closedir closes
    // it.
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return true;
}

}  // namespace

bool readNames(const std::string& folder, std::vector<std::string>& names) {
    return readNamesAt(AT_FDCWD, folder.empty() ? "." : folder.c_str(), names);
}

bool readNames(int folder, std::vector<std::string>& names) {
    // Opening "." relative to the descriptor gives a new descriptor, so the caller's read position
    // is untouched.
    return readNamesAt(folder, ".", names);
}

std::string kindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    // Everything else, regular files included, lands here.
    return "no plain file";
}

ssize_t fill(int fd, char* out, std::size_t count, off_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            offset < 0 ? ::read(fd, out + done, count - done)
                       : ::pread(fd, out + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // Zero bytes means end of file, and the short count is returned.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

IoResult writeAll(const DiskCalls& disk, int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = disk.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // strerror runs at once, before any other call can change errno.
            return IoResult::failure(std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    return IoResult::success();
}

IoResult giveMode(const DiskCalls& disk, int fd, mode_t mode) {
    // errno is read only when chmod failed, because || stops at a zero result.
    if (disk.chmod(fd, mode) == 0 || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP ||
        errno == EPERM)
        return IoResult::success();
    return IoResult::failure(std::strerror(errno));
}

void syncFolder(const DiskCalls& disk, const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is left unsynced, with no failure.
    if (fd < 0) return;
    disk.syncFile(fd);
    ::close(fd);
}

void syncFolders(const DiskCalls& disk, std::vector<std::string> folders) {
    // Sorting puts duplicates next to each other so unique can drop them: {"b","a","b"} becomes
    // {"a","b"}. The vector is a copy, so the caller's order is kept.
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) syncFolder(disk, folder);
}

IoResult modeForReplacing(const std::string& real, mode_t& mode) {
    struct stat st;
    // Any stat failure, a missing file above all, leaves the default 0644.
    mode = 0644;
    if (statPath(real, st)) {
        if (S_ISDIR(st.st_mode)) return IoResult::failure(real + ": is a folder");
        if (isReadOnly(st)) return IoResult::failure(real + ": the file is read-only");
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        mode = st.st_mode & 07777;
    }
    return IoResult::success();
}

IoResult finishTemporary(const DiskCalls& disk, int fd, const std::string& bytes,
                         std::optional<mode_t> mode) {
    IoResult result = writeAll(disk, fd, bytes);
    // Each step runs only if the one before succeeded. close always runs, but its failure is
    // reported only when nothing failed earlier, so the first reason is kept.
    if (result && mode) result = giveMode(disk, fd, *mode);
    if (result && disk.syncFile(fd) != 0) result = IoResult::failure(std::strerror(errno));
    if (::close(fd) != 0 && result) result = IoResult::failure(std::strerror(errno));
    return result;
}

IoResult temporaryNotMade(const std::string& folder, const std::string& target) {
    // These errors are about the folder's permissions, so the folder is named rather than the
    // target.
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        return IoResult::failure(folder + ": Vantrel cannot make a new file in this folder (" +
                                 std::strerror(errno) + "), and it writes the new " +
                                 fileNamePart(target) + " there before it replaces the old one");
    return IoResult::failure(errnoText(target));
}

}  // namespace vt::posix
