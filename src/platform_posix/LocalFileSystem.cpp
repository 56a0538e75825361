#include "platform_posix/LocalFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Text.h"

namespace vt {

namespace {

std::string errnoText(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

bool statPath(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

bool isHiddenName(const std::string& path) {
    const std::string name = fileNamePart(path);
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

bool isReadOnly(const struct stat& st) {
    return (st.st_mode & 0222) == 0;
}

// Finds an entry of `folder` whose name equals `name` ignoring case.
bool findIgnoringCase(const std::string& folder, const std::string& name, std::string& found) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool ok = false;
    while (dirent* entry = ::readdir(dir)) {
        if (equalsIgnoreCase(entry->d_name, name)) {
            found = entry->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

IoResult writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    return IoResult::success();
}

// The hidden temporary beside a target that a write of this process uses, named after
// the target and the process: ".USER.CON.vt-1234".
std::string temporaryPrefix(const std::string& target) {
    return "." + target + ".vt-";
}

std::string temporaryName(const std::string& target, pid_t pid) {
    return temporaryPrefix(target) + std::to_string(pid);
}

// Removes the temporaries of `target` in `folder` that writes of processes no longer
// running left behind when they were killed in the middle.
void removeStaleTemporaries(const std::string& folder, const std::string& target) {
    const std::string prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!startsWith(name, prefix) || name.size() == prefix.size() ||
            name.size() - prefix.size() > 9 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const auto pid = static_cast<pid_t>(std::stol(name.substr(prefix.size())));
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            stale.push_back(joinPath(folder, name));
    }
    ::closedir(dir);
    for (const auto& path : stale) {
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !isReadOnly(st))
            ::unlink(path.c_str());
    }
}

// Opens the temporary of an atomic write of `real`, beside it: `tempName`, or a hidden
// name that carries this process's id. It is created exclusively, so that the write never
// goes through a name that something else holds; a file already under that name was left
// by a write that never ended (a process of this id, or a crash under the fixed name) and
// goes first, as do the temporaries of `real` of processes no longer running. Gives the
// descriptor and the temporary's path, or -1 and the failure.
int openTemporaryBeside(const std::string& real, const std::string& tempName, mode_t mode,
                        std::string& temp, IoResult& failure) {
    const std::string folder = parentFolder(real).empty() ? "." : parentFolder(real);
    const std::string target = fileNamePart(real);
    temp = LocalFileSystem::resolve(
        joinPath(folder, tempName.empty() ? temporaryName(target, ::getpid()) : tempName));
    struct stat st;
    if (statPath(temp, st) && isReadOnly(st)) {
        failure = IoResult::failure(temp + ": the file is read-only");
        return -1;
    }
    removeStaleTemporaries(folder, target);
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(temp.c_str(), flags, mode);
    if (fd < 0 && errno == EEXIST && ::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
        ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), flags, mode);
    if (fd < 0) failure = IoResult::failure(errnoText(temp));
    return fd;
}

}  // namespace

std::string LocalFileSystem::resolve(const std::string& path) {
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
    // Walk the components, matching each one ignoring case where the exact one is missing.
    std::string result;
    std::size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool lost = false;
    while (pos <= path.size()) {
        auto slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty()) {
            if (slash < path.size()) result += "/";
            continue;
        }
        std::string next =
            result.empty() ? part : (result.back() == '/' ? result + part : result + "/" + part);
        if (!lost && ::lstat(next.c_str(), &st) != 0) {
            std::string found;
            const std::string folder = result.empty() ? "." : result;
            if (findIgnoringCase(folder, part, found)) {
                next = result.empty()
                           ? found
                           : (result.back() == '/' ? result + found : result + "/" + found);
            } else {
                lost = true;
            }
        }
        result = next;
        if (slash >= path.size()) break;
    }
    return result;
}

bool LocalFileSystem::fileExists(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    return statPath(real, st) && S_ISREG(st.st_mode) && !isHiddenName(real);
}

bool LocalFileSystem::exists(const std::string& path) {
    struct stat st;
    return statPath(resolve(path), st);
}

bool LocalFileSystem::folderExists(const std::string& path) {
    struct stat st;
    return statPath(resolve(path), st) && S_ISDIR(st.st_mode);
}

int LocalFileSystem::attributes(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    if (!statPath(real, st)) return -1;
    int value = 0;
    if (S_ISDIR(st.st_mode))
        value |= kFolder;
    else
        value |= kArchive;
    if (isReadOnly(st)) value |= kReadOnly;
    if (isHiddenName(real)) value |= kHidden;
    return value;
}

std::int64_t LocalFileSystem::fileLength(const std::string& path) {
    struct stat st;
    if (!statPath(resolve(path), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

IoResult LocalFileSystem::readFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const std::string real = resolve(path);
    struct stat st;
    // Only ordinary files are read: a folder fails, and a pipe or a device would block.
    if (statPath(real, st) && !S_ISREG(st.st_mode))
        return IoResult::failure(real + (S_ISDIR(st.st_mode) ? ": is a folder" : ": not a file"));
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(errnoText(real));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const IoResult failed = IoResult::failure(errnoText(real));
            ::close(fd);
            return failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return IoResult::success();
}

IoResult LocalFileSystem::readAt(const std::string& path, std::int64_t offset, std::size_t count,
                                 std::string& bytes) {
    bytes.clear();
    const std::string real = resolve(path);
    struct stat st;
    if (statPath(real, st) && !S_ISREG(st.st_mode)) return IoResult::failure(real + ": not a file");
    const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(errnoText(real));
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, &bytes[done], count - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            const IoResult failed = IoResult::failure(errnoText(real));
            ::close(fd);
            bytes.clear();
            return failed;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return IoResult::success();
}

IoResult LocalFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes,
                                          const std::string& tempName) {
    const std::string real = resolve(path);
    struct stat st;
    mode_t mode = 0644;
    if (statPath(real, st)) {
        if (S_ISDIR(st.st_mode)) return IoResult::failure(real + ": is a folder");
        if (isReadOnly(st)) return IoResult::failure(real + ": the file is read-only");
        mode = st.st_mode & 07777;
    }
    std::string realTemp;
    IoResult failure;
    const int fd = openTemporaryBeside(real, tempName, mode, realTemp, failure);
    if (fd < 0) return failure;
    IoResult result = writeAll(fd, bytes);
    if (result && ::fsync(fd) != 0) result = IoResult::failure(std::strerror(errno));
    if (::close(fd) != 0 && result) result = IoResult::failure(std::strerror(errno));
    if (result) ::fchmodat(AT_FDCWD, realTemp.c_str(), mode, 0);
    if (result && ::rename(realTemp.c_str(), real.c_str()) != 0)
        result = IoResult::failure(errnoText(real));
    if (!result) {
        ::unlink(realTemp.c_str());
        if (result.reason.find(realTemp) == std::string::npos &&
            result.reason.find(real) == std::string::npos)
            result.reason = real + ": " + result.reason;
    }
    return result;
}

IoResult LocalFileSystem::copyFile(const std::string& from, const std::string& to) {
    const std::string source = resolve(from);
    struct stat st;
    if (!statPath(source, st)) return IoResult::failure(errnoText(source));
    if (!S_ISREG(st.st_mode)) return IoResult::failure(source + ": not a file");
    std::string bytes;
    IoResult read = readFile(source, bytes);
    if (!read) return read;
    return writeFileAtomic(to, bytes);
}

IoResult LocalFileSystem::removeFile(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    if (!statPath(real, st)) return IoResult::failure(errnoText(real));
    if (S_ISDIR(st.st_mode)) return IoResult::failure(real + ": is a folder");
    if (isReadOnly(st)) return IoResult::failure(real + ": the file is read-only");
    if (::unlink(real.c_str()) != 0) return IoResult::failure(errnoText(real));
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
        if (!statPath(joinPath(real, name), st) || !S_ISREG(st.st_mode)) continue;
        if (matchesPattern(name, pattern)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), lessIgnoreCase);
    return names;
}

IoResult LocalFileSystem::removeMatching(const std::string& folder, const std::string& pattern,
                                         bool withHidden) {
    for (const auto& name : listFiles(folder, pattern, withHidden)) {
        IoResult removed = removeFile(joinPath(resolve(folder), name));
        if (!removed) return removed;
    }
    return IoResult::success();
}

IoResult LocalFileSystem::makeFolder(const std::string& path) {
    const std::string real = resolve(path);
    if (::mkdir(real.c_str(), 0777) != 0) return IoResult::failure(errnoText(real));
    return IoResult::success();
}

IoResult LocalFileSystem::removeFolder(const std::string& path) {
    const std::string real = resolve(path);
    if (::rmdir(real.c_str()) != 0) return IoResult::failure(errnoText(real));
    return IoResult::success();
}

std::string LocalFileSystem::currentFolder() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return {};
    return buffer;
}

IoResult LocalFileSystem::setCurrentFolder(const std::string& path) {
    const std::string real = resolve(path);
    if (::chdir(real.c_str()) != 0) return IoResult::failure(errnoText(real));
    return IoResult::success();
}

}  // namespace vt
