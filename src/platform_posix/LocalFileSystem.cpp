/*
 * Answers file questions and does reads, writes and removals on the machine's file system. placeOf
 * decides for each call whether a path is a file of the locked work folder, reached through its
 * descriptor without following links, or another file reached by its case-resolved path; describe
 * and openToRead act on that place. A write outside the work folder finds its real target through
 * LinkRule, takes that folder's lock, lets Leftovers settle what killed writers left beside the
 * target, and only then renames a new temporary over it. Every addition or removal is reported to
 * names_.
 */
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
    // A dot first makes a name hidden, but "." and ".." never count: ".config" is hidden, ".." is
    // not.
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

}  // namespace

LocalFileSystem::Place LocalFileSystem::placeOf(const std::string& path) {
    WorkFolder::Entry staged;
    // The work folder answers first, so a name it holds is never resolved against the current
    // folder.
    if (workFolder_.holds(path, staged))
        return {workFolder_.descriptor(), staged.name, staged.shown, true};
    std::string real = resolve(path);
    return {AT_FDCWD, real, real, false};
}

bool LocalFileSystem::describe(const Place& place, struct stat& st) {
    // In the work folder a link is described as the link; elsewhere it is followed to the file it
    // leads to.
    return ::fstatat(place.folder, place.name.c_str(), &st,
                     place.staged ? AT_SYMLINK_NOFOLLOW : 0) == 0;
}

int LocalFileSystem::openToRead(const Place& place, struct stat& st, IoResult& failure) {
    // What is no plain file is refused: a file of the work folder as it is found there, so
    // that nothing else is opened; any file once it is open. Opened without waiting, so that
    // a pipe is refused instead of blocking.
    st = {};
    const auto refuse = [&place, &st, &failure] {
        if (place.staged)
            failure = IoResult::failure(place.shown + ": is no longer a plain file (" +
                                        posix::kindOf(st) + ")");
        else
            failure = IoResult::failure(place.shown +
                                        (S_ISDIR(st.st_mode) ? ": is a folder" : ": not a file"));
        return -1;
    };
    if (place.staged && describe(place, st) && !S_ISREG(st.st_mode)) return refuse();
    const int fd = ::openat(place.folder, place.name.c_str(),
                            O_RDONLY | O_NONBLOCK | O_CLOEXEC | (place.staged ? O_NOFOLLOW : 0));
    if (fd < 0) {
        failure = IoResult::failure(posix::errnoText(place.shown));
        // O_NOFOLLOW makes a link in the work folder fail with ELOOP; describing it then replaces
        // the errno text with one that names what it is.
        if (errno == ELOOP && place.staged && describe(place, st)) refuse();
        return -1;
    }
    // Checked again on the open descriptor: this catches a file that changed after the first look,
    // and a folder, which O_RDONLY opens without error.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse();
    }
    return fd;
}

bool LocalFileSystem::fileExists(const std::string& path) {
    const Place place = placeOf(path);
    struct stat st;
    // Hidden files count as absent here, though exists and attributes still see them.
    return describe(place, st) && S_ISREG(st.st_mode) && !isHiddenName(place.name);
}

bool LocalFileSystem::exists(const std::string& path) {
    struct stat st;
    return describe(placeOf(path), st);
}

bool LocalFileSystem::folderExists(const std::string& path) {
    struct stat st;
    return describe(placeOf(path), st) && S_ISDIR(st.st_mode);
}

int LocalFileSystem::attributes(const std::string& path) {
    const Place place = placeOf(path);
    struct stat st;
    if (!describe(place, st)) return -1;
    int value = 0;
    // Anything that is no folder, a fifo or device included, is reported as an archive file.
    if (S_ISDIR(st.st_mode))
        value |= kFolder;
    else
        value |= kArchive;
    if (posix::isReadOnly(st)) value |= kReadOnly;
    if (isHiddenName(place.name)) value |= kHidden;
    return value;
}

std::int64_t LocalFileSystem::fileLength(const std::string& path) {
    struct stat st;
    if (!describe(placeOf(path), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

IoResult LocalFileSystem::readFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const Place place = placeOf(path);
    IoResult result;
    struct stat st;
    const int fd = openToRead(place, st, result);
    if (fd < 0) return result;
    // One read of the size the file has when it is opened. A file that tells no size (a
    // file made up by the system as it is read) is read to its end.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    ssize_t done = posix::fill(fd, bytes.data(), bytes.size(), -1);
    if (bytes.empty()) {
        char more[65536];
        ssize_t n;
        // Read in 64 KiB pieces, each appended and added to done, until a piece comes back short
        // or empty.
        while ((n = posix::fill(fd, more, sizeof more, -1)) > 0) {
            bytes.append(more, static_cast<std::size_t>(n));
            done += n;
            if (n < static_cast<ssize_t>(sizeof more)) break;
        }
        if (n < 0) done = -1;
    }
    if (done < 0) result = IoResult::failure(posix::errnoText(place.shown));
    ::close(fd);
    // done may fall short of the size seen at open when the file shrank meanwhile: only the bytes
    // read are kept, none on failure.
    bytes.resize(done < 0 ? 0 : static_cast<std::size_t>(done));
    return result;
}

IoResult LocalFileSystem::readAt(const std::string& path, std::int64_t offset, std::size_t count,
                                 std::string& bytes) {
    bytes.clear();
    const Place place = placeOf(path);
    IoResult result;
    struct stat st;
    const int fd = openToRead(place, st, result);
    if (fd < 0) return result;
    // bytes ends with count bytes from offset, fewer where the file ends sooner, and empty on
    // failure.
    bytes.resize(count);
    const ssize_t done = posix::fill(fd, bytes.data(), count, static_cast<off_t>(offset));
    if (done < 0) result = IoResult::failure(posix::errnoText(place.shown));
    ::close(fd);
    bytes.resize(done < 0 ? 0 : static_cast<std::size_t>(done));
    return result;
}

IoResult LocalFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes) {
    // A file the work folder holds is written by the work folder itself, without taking a folder
    // lock or settling leftovers.
    if (WorkFolder::Entry staged; workFolder_.holds(path, staged))
        return workFolder_.write(staged, bytes, disk);
    std::string real;
    if (const IoResult through = links_.fileToWrite(resolve(path), real); !through) return through;
    mode_t mode;
    // The new file gets the mode posix::modeForReplacing gives for the target; a refusal there
    // stops the write before any lock or temporary.
    if (const IoResult replaceable = posix::modeForReplacing(real, mode); !replaceable)
        return replaceable;
    // The folder's lock is held until the temporary is gone.
    const std::string folder = posix::folderKey(real);
    FolderLocks locks(workFolder_);
    std::string busy;
    // Waits up to writerPatience, 5000 ms unless changed, for another writer in this folder to let
    // its lock go.
    if (IoResult locked = locks.take({folder}, writerPatience, busy); !locked) return locked;
    const std::vector<std::string> target = {fileNamePart(real)};
    std::vector<std::string> kept;
    // Only leftovers beside this one target are settled, so a killed writer's temporary or old
    // content of the same file is dealt with before a new temporary joins them; a journal that
    // must stay fails the write.
    if (const IoResult settled = leftovers_.settle(locks, folder, &target, folder, kept); !settled)
        return settled;
    std::string realTemp;
    IoResult failure;
    // The temporary lies in the target's own folder, so the rename below stays on one file system
    // and replaces the target in one step.
    const int fd = TemporaryNames::openBeside(real, mode, {}, realTemp, failure);
    if (fd < 0) return failure;
    IoResult result = posix::finishTemporary(disk, fd, bytes, mode);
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
    std::string bytes;
    // The whole source is held in memory, and the copy is written as any write, so links, locks
    // and leftovers apply to the destination.
    IoResult read = readFile(from, bytes);
    if (!read) return read;
    return writeFileAtomic(to, bytes);
}

IoResult LocalFileSystem::removeFile(const std::string& path) {
    const Place place = placeOf(path);
    struct stat st;
    // Refused in this order: a missing name, a folder, a read-only file. unlinkat without flags
    // removes a link itself, never what it leads to.
    if (!describe(place, st)) return IoResult::failure(posix::errnoText(place.shown));
    if (S_ISDIR(st.st_mode)) return IoResult::failure(place.shown + ": is a folder");
    if (posix::isReadOnly(st)) return IoResult::failure(place.shown + ": the file is read-only");
    if (::unlinkat(place.folder, place.name.c_str(), 0) != 0)
        return IoResult::failure(posix::errnoText(place.shown));
    // A staged name is reached through the descriptor, not by a case-resolved path, so only other
    // names are reported.
    if (!place.staged) names_.noteRemoved(place.shown);
    return IoResult::success();
}

std::vector<std::string> LocalFileSystem::listFiles(const std::string& folder,
                                                    const std::string& pattern, bool withHidden) {
    // The work folder is listed through its lock, its links left out.
    const Place place = workFolder_.isLockedFolder(folder)
                            ? Place{workFolder_.descriptor(), ".", folder, true}
                            : Place{AT_FDCWD, resolve(folder), folder, false};
    std::vector<std::string> all;
    std::vector<std::string> names;
    // An empty resolved name opens the current folder.
    const int fd = ::openat(place.folder, place.name.empty() ? "." : place.name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || !posix::readNames(fd, all)) {
        if (fd >= 0) ::close(fd);
        return names;
    }
    for (const auto& name : all) {
        if (name.empty() || (name[0] == '.' && !withHidden)) continue;
        struct stat st;
        // Each entry is described from the open folder: in the work folder a link is not followed
        // and so never listed; elsewhere a link to a plain file is.
        if (describe({fd, name, {}, place.staged}, st) && S_ISREG(st.st_mode) &&
            matchesPattern(name, pattern))
            names.push_back(name);
    }
    ::close(fd);
    // Sorted ignoring case, so "B.cfg" comes after "a.cfg".
    std::sort(names.begin(), names.end(), lessIgnoreCase);
    return names;
}

bool LocalFileSystem::isLink(const std::string& path) {
    const Place place = placeOf(path);
    struct stat st;
    // Always asked without following, outside the work folder too, so the name itself is checked.
    return ::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(st.st_mode);
}

std::string LocalFileSystem::linkWithoutFile(const std::string& path) {
    const std::string real = resolve(path);
    struct stat st;
    if (::lstat(real.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    std::string end;
    // Every owner's links are followed, since nothing is written here; a broken chain or circle
    // returns its reason, an end that is a folder returns a message, any other end returns empty.
    const IoResult followed = LinkRule::followLinks(real, end, LinkRule::Owners::Any);
    if (!followed) return followed.reason;
    if (posix::statPath(end, st) && S_ISDIR(st.st_mode))
        return real + ": the link leads to " + end + ", a folder";
    return {};
}

IoResult LocalFileSystem::makeFolder(const std::string& path) {
    const std::string real = resolve(path);
    // 0700 before the umask: only the user may enter the new folder.
    if (::mkdir(real.c_str(), 0700) != 0) {
        // A folder already there, made a moment ago by another process perhaps, will do.
        const int error = errno;
        struct stat st;
        if (error != EEXIST || !posix::statPath(real, st) || !S_ISDIR(st.st_mode)) {
            // errno is put back, as statPath may have changed it, so the message tells why mkdir
            // failed.
            errno = error;
            return IoResult::failure(posix::errnoText(real));
        }
    }
    names_.noteAdded(real);
    return IoResult::success();
}

std::string LocalFileSystem::currentFolder() {
    char buffer[PATH_MAX];
    // Empty when the path does not fit in PATH_MAX or cannot be read.
    if (!::getcwd(buffer, sizeof buffer)) return {};
    return buffer;
}

IoResult LocalFileSystem::setCurrentFolder(const std::string& path) {
    const std::string real = resolve(path);
    if (::chdir(real.c_str()) != 0) return IoResult::failure(posix::errnoText(real));
    return IoResult::success();
}

}  // namespace vt
