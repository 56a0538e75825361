#include "platform_posix/LocalFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

namespace {

bool isHiddenName(const std::string& path) {
    const std::string name = fileNamePart(path);
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

}  // namespace

int LocalFileSystem::openResolved(const std::string& path, int flags, std::string& real) {
    // The name as written is opened at once; it is looked up like any other name only where
    // that finds nothing.
    if (!path.empty()) {
        const int fd = ::open(path.c_str(), flags);
        if (fd >= 0) {
            real = path;
            return fd;
        }
    }
    real = resolve(path);
    return ::open(real.c_str(), flags);
}

bool LocalFileSystem::fileExists(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    return posix::statPath(real, st) && S_ISREG(st.st_mode) && !isHiddenName(real);
}

bool LocalFileSystem::exists(const std::string& path) {
    struct stat st;
    return posix::statPath(resolve(path), st);
}

bool LocalFileSystem::folderExists(const std::string& path) {
    struct stat st;
    return posix::statPath(resolve(path), st) && S_ISDIR(st.st_mode);
}

int LocalFileSystem::attributes(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    if (!posix::statPath(real, st)) return -1;
    int value = 0;
    if (S_ISDIR(st.st_mode))
        value |= kFolder;
    else
        value |= kArchive;
    if (posix::isReadOnly(st)) value |= kReadOnly;
    if (isHiddenName(real)) value |= kHidden;
    return value;
}

std::int64_t LocalFileSystem::fileLength(const std::string& path) {
    struct stat st;
    if (!posix::statPath(resolve(path), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

IoResult LocalFileSystem::readFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::string real;
    // Opened without waiting, so that a pipe or a device is refused below instead of
    // blocking; only ordinary files are read.
    const int fd = openResolved(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, real);
    if (fd < 0) return IoResult::failure(posix::errnoText(real));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return IoResult::failure(real + (folder ? ": is a folder" : ": not a file"));
    }
    // One read of the size the file has when it is opened. A file that tells no size (a
    // file made up by the system as it is read) is read to its end.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    ssize_t done = posix::fill(fd, bytes.data(), bytes.size(), -1);
    if (bytes.empty()) {
        char more[65536];
        ssize_t n;
        while ((n = posix::fill(fd, more, sizeof more, -1)) > 0) {
            bytes.append(more, static_cast<std::size_t>(n));
            done += n;
            if (n < static_cast<ssize_t>(sizeof more)) break;
        }
        if (n < 0) done = -1;
    }
    const IoResult result =
        done < 0 ? IoResult::failure(posix::errnoText(real)) : IoResult::success();
    ::close(fd);
    bytes.resize(done < 0 ? 0 : static_cast<std::size_t>(done));
    return result;
}

IoResult LocalFileSystem::readAt(const std::string& path, std::int64_t offset, std::size_t count,
                                 std::string& bytes) {
    bytes.clear();
    const std::string real = resolve(path);
    struct stat st;
    if (posix::statPath(real, st) && !S_ISREG(st.st_mode))
        return IoResult::failure(real + ": not a file");
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(posix::errnoText(real));
    bytes.resize(count);
    const ssize_t done = posix::fill(fd, bytes.data(), count, static_cast<off_t>(offset));
    const IoResult result =
        done < 0 ? IoResult::failure(posix::errnoText(real)) : IoResult::success();
    ::close(fd);
    bytes.resize(done < 0 ? 0 : static_cast<std::size_t>(done));
    return result;
}

IoResult LocalFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes) {
    std::string real;
    if (const IoResult through = links_.fileToWrite(resolve(path), real); !through) return through;
    mode_t mode;
    if (const IoResult replaceable = posix::modeForReplacing(real, mode); !replaceable)
        return replaceable;
    // The folder's lock is held until the temporary is gone.
    const std::string folder = posix::folderKey(real);
    FolderLocks locks(workFolder_);
    std::string busy;
    if (IoResult locked = locks.take({folder}, writerPatience, busy); !locked) return locked;
    const std::vector<std::string> target = {fileNamePart(real)};
    std::vector<std::string> kept;
    if (const IoResult settled = leftovers_.settle(locks, folder, &target, folder, kept); !settled)
        return settled;
    std::string realTemp;
    IoResult failure;
    const int fd = TemporaryNames::openBeside(real, mode, {}, realTemp, failure);
    if (fd < 0) return failure;
    IoResult result = posix::writeAll(disk, fd, bytes);
    if (result) result = posix::giveMode(disk, fd, mode);
    if (result && disk.syncFile(fd) != 0) result = IoResult::failure(std::strerror(errno));
    if (::close(fd) != 0 && result) result = IoResult::failure(std::strerror(errno));
    if (result && disk.rename(realTemp.c_str(), real.c_str(), 0) != 0)
        result = IoResult::failure(std::strerror(errno));
    if (result) names_.noteAdded(real);
    if (!result) {
        ::unlink(realTemp.c_str());
        // The temporary is the tool's own business: the reason names the file the user knows.
        result.reason = real + ": " + result.reason;
    }
    return result;
}

IoResult LocalFileSystem::copyFile(const std::string& from, const std::string& to) {
    const std::string source = resolve(from);
    struct stat st;
    if (!posix::statPath(source, st)) return IoResult::failure(posix::errnoText(source));
    if (!S_ISREG(st.st_mode)) return IoResult::failure(source + ": not a file");
    std::string bytes;
    IoResult read = readFile(source, bytes);
    if (!read) return read;
    return writeFileAtomic(to, bytes);
}

IoResult LocalFileSystem::removeFile(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    if (!posix::statPath(real, st)) return IoResult::failure(posix::errnoText(real));
    if (S_ISDIR(st.st_mode)) return IoResult::failure(real + ": is a folder");
    if (posix::isReadOnly(st)) return IoResult::failure(real + ": the file is read-only");
    if (::unlink(real.c_str()) != 0) return IoResult::failure(posix::errnoText(real));
    names_.noteRemoved(real);
    return IoResult::success();
}

std::vector<std::string> LocalFileSystem::listFiles(const std::string& folder,
                                                    const std::string& pattern, bool withHidden) {
    std::vector<std::string> names;
    const std::string real = resolve(folder);
    DIR* dir = ::opendir(real.empty() ? "." : real.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || (name[0] == '.' && !withHidden)) continue;
        struct stat st;
        if (!posix::statPath(joinPath(real, name), st) || !S_ISREG(st.st_mode)) continue;
        if (matchesPattern(name, pattern)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), lessIgnoreCase);
    return names;
}

bool LocalFileSystem::isLink(const std::string& path) {
    struct stat st;
    return ::lstat(resolve(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

IoResult LocalFileSystem::makeFolder(const std::string& path) {
    const std::string real = resolve(path);
    if (::mkdir(real.c_str(), 0777) != 0) {
        // A folder already there, made a moment ago by another process perhaps, will do.
        const int error = errno;
        struct stat st;
        if (error != EEXIST || !posix::statPath(real, st) || !S_ISDIR(st.st_mode)) {
            errno = error;
            return IoResult::failure(posix::errnoText(real));
        }
    }
    names_.noteAdded(real);
    return IoResult::success();
}

std::string LocalFileSystem::currentFolder() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return {};
    return buffer;
}

IoResult LocalFileSystem::setCurrentFolder(const std::string& path) {
    const std::string real = resolve(path);
    if (::chdir(real.c_str()) != 0) return IoResult::failure(posix::errnoText(real));
    return IoResult::success();
}

}  // namespace vt
