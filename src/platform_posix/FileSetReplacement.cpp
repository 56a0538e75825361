#include "platform_posix/FileSetReplacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

// A file of a set on its way into place: its new content in a temporary beside the
// target until it is put in place; then the old content waits under a temporary name.
struct FileSetReplacement::Temporary {
    std::string named;      // the file's name in its folder once in place (a link's, for one)
    std::string target;     // where the new content goes: the file a link leads to
    std::string displaced;  // a file whose name differs from the target's only in case
    std::string linkFrom;   // a link to the target whose name differs only in case ...
    std::string linkTo;     // ... from the one it takes
    std::string path;       // the temporary
    int fd = -1;
    std::string old;      // once in place: where the old content waits, empty when there was none
    std::string oldName;  // the name the old content had
    bool linkMoved = false;  // the link took its new name
};

IoResult FileSetReplacement::flushTogether(const std::vector<Temporary>& temporaries,
                                           std::size_t& failed) {
    std::vector<dev_t> synced;
    for (failed = 0; failed < temporaries.size(); ++failed) {
        const Temporary& temp = temporaries[failed];
        struct stat st;
        if (::fstat(temp.fd, &st) != 0) return IoResult::failure(posix::errnoText(temp.target));
        if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end()) continue;
        if (disk_.syncFileSystem(temp.fd) != 0) {
            failed = 0;
            for (; failed < temporaries.size(); ++failed)
                if (disk_.syncFile(temporaries[failed].fd) != 0)
                    return IoResult::failure(posix::errnoText(temporaries[failed].target));
            return IoResult::success();
        }
        synced.push_back(st.st_dev);
    }
    return IoResult::success();
}

IoResult FileSetReplacement::replace(const std::vector<FileReplacement>& files,
                                     std::size_t& failed) {
    failed = 0;
    // What killed writes left beside these files is settled first: one read of each folder.
    std::map<std::string, std::vector<std::string>> targetsByFolder;
    for (const auto& file : files) {
        const std::string named = names_.resolve(file.target);
        std::string real;
        if (!links_.fileToWrite(named, real)) continue;  // said below
        targetsByFolder[posix::folderKey(real)].push_back(fileNamePart(real));
        if (file.nameAsGiven && real == named && fileNamePart(real) != fileNamePart(file.target))
            targetsByFolder[posix::folderKey(real)].push_back(fileNamePart(file.target));
    }
    for (const auto& [folder, targets] : targetsByFolder) leftovers_.settle(folder, &targets, true);
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());
    IoResult result = IoResult::success();
    // Every temporary written and flushed before any file is put in place.
    std::string copied;
    for (; failed < files.size(); ++failed) {
        const FileReplacement& file = files[failed];
        const std::string* bytes = &file.bytes;
        if (!file.from.empty()) {
            result = sources_.readFile(file.from, copied);
            if (!result) break;
            bytes = &copied;
        }
        std::string named = names_.resolve(file.target);
        // A file of this set not yet in place is the one a later name finds ignoring case,
        // as it would be had it been written first.
        struct stat st;
        for (const auto& earlier : temporaries)
            if (equalsIgnoreCase(earlier.named, named) && ::lstat(named.c_str(), &st) != 0)
                named = earlier.named;
        Temporary temp;
        result = links_.fileToWrite(named, temp.target);
        if (!result) break;
        mode_t mode;
        result = posix::modeForReplacing(temp.target, mode);
        if (!result) break;
        const std::string name = fileNamePart(file.target);
        temp.named = named;
        if (file.nameAsGiven && fileNamePart(named) != name)
            temp.named = named.substr(0, named.size() - fileNamePart(named).size()) + name;
        if (temp.target != named) {
            // Written through the link, which takes the name given.
            if (temp.named != named) {
                temp.linkFrom = named;
                temp.linkTo = temp.named;
            }
        } else {
            temp.target = temp.named;
            if (temp.named != named && ::lstat(named.c_str(), &st) == 0) temp.displaced = named;
        }
        std::vector<std::string> inUse;
        for (const auto& earlier : temporaries) inUse.push_back(earlier.path);
        temp.fd = temporaryNames_.openBeside(temp.target, mode, inUse, temp.path, result);
        if (temp.fd < 0) break;
        temporaries.push_back(temp);
        result = posix::writeAll(temp.fd, *bytes);
        if (result && ::fchmod(temp.fd, mode) != 0)
            result = IoResult::failure(std::strerror(errno));
        if (!result) {
            result.reason = temp.target + ": " + result.reason;
            break;
        }
    }
    if (result) result = flushTogether(temporaries, failed);
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        if (::close(temporaries[i].fd) != 0 && result) {
            result = IoResult::failure(posix::errnoText(temporaries[i].target));
            failed = i;
        }
    }
    // Put in place in order; the old content of each target waits under a hidden name
    // until the whole set is in place.
    std::size_t placed = 0;
    while (result && placed < temporaries.size()) {
        result = putInPlace(temporaries[placed], temporaries);
        if (result)
            ++placed;
        else
            failed = placed;
    }
    if (!result) {
        // Undone from the last file put in place back to the first.
        while (placed > 0 && takeBack(temporaries[placed - 1])) --placed;
        // What is left of the set is its new content; old content that could not be put
        // back stays under its hidden name.
        for (std::size_t i = placed; i < temporaries.size(); ++i) {
            ::unlink(temporaries[i].path.c_str());
            names_.noteRemoved(temporaries[i].path);
        }
    }
    // The renames made durable: one sync of each folder that received a file or a link's
    // new name. Should it fail, every file is still whole, old or new, on the disk_.
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < placed; ++i) {
        for (const std::string* path : {&temporaries[i].target, &temporaries[i].linkTo}) {
            const std::string folder = posix::folderKey(*path);
            if (path->empty() || std::find(folders.begin(), folders.end(), folder) != folders.end())
                continue;
            folders.push_back(folder);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) continue;
            disk_.syncFile(fd);
            ::close(fd);
        }
    }
    for (std::size_t i = 0; result && i < placed; ++i) {
        if (temporaries[i].old.empty()) continue;
        ::unlink(temporaries[i].old.c_str());
        names_.noteRemoved(temporaries[i].old);
    }
    if (result) failed = files.size();
    return result;
}

IoResult FileSetReplacement::putInPlace(Temporary& temp, const std::vector<Temporary>& set) {
    // A link to the target takes the name given first, unless an earlier file of the set
    // gave it that name already.
    struct stat st;
    if (!temp.linkFrom.empty() && ::lstat(temp.linkTo.c_str(), &st) != 0) {
        if (disk_.rename(temp.linkFrom.c_str(), temp.linkTo.c_str(), 0) != 0)
            return IoResult::failure(posix::errnoText(temp.linkFrom));
        temp.linkMoved = true;
        names_.noteRemoved(temp.linkFrom);
        names_.noteAdded(temp.linkTo);
    }
    const IoResult result = putContentInPlace(temp, set);
    if (!result && temp.linkMoved &&
        disk_.rename(temp.linkTo.c_str(), temp.linkFrom.c_str(), 0) == 0) {
        temp.linkMoved = false;
        names_.noteRemoved(temp.linkTo);
        names_.noteAdded(temp.linkFrom);
    }
    return result;
}

bool FileSetReplacement::takeBack(Temporary& temp) {
    if (temp.linkMoved) {
        if (disk_.rename(temp.linkTo.c_str(), temp.linkFrom.c_str(), 0) != 0) return false;
        temp.linkMoved = false;
        names_.noteRemoved(temp.linkTo);
        names_.noteAdded(temp.linkFrom);
    }
    if (!temp.old.empty()) {
        if (disk_.rename(temp.old.c_str(), temp.oldName.c_str(), 0) != 0) return false;
        names_.noteAdded(temp.oldName);
    }
    if (temp.old.empty() || temp.oldName != temp.target) {
        ::unlink(temp.target.c_str());
        names_.noteRemoved(temp.target);
    }
    temp.old.clear();
    return true;
}

IoResult FileSetReplacement::putContentInPlace(Temporary& temp, const std::vector<Temporary>& set) {
    const char* target = temp.target.c_str();
    struct stat st;
    if (!temp.displaced.empty() && posix::sameFile(temp.displaced, temp.target))
        temp.displaced.clear();
    if (::lstat(target, &st) != 0) {
        if (disk_.rename(temp.path.c_str(), target, 0) != 0)
            return IoResult::failure(posix::errnoText(temp.target));
        names_.noteRemoved(temp.path);
        names_.noteAdded(temp.target);
        // A name that differs only in case gives way: its file waits at the temporary's name.
        if (!temp.displaced.empty() && ::lstat(temp.displaced.c_str(), &st) == 0) {
            if (disk_.rename(temp.displaced.c_str(), temp.path.c_str(), 0) != 0) {
                const IoResult failure = IoResult::failure(posix::errnoText(temp.displaced));
                ::unlink(target);
                names_.noteRemoved(temp.target);
                return failure;
            }
            temp.old = temp.path;
            temp.oldName = temp.displaced;
            names_.noteRemoved(temp.displaced);
        } else {
            temp.oldName = temp.target;
        }
        return IoResult::success();
    }
    temp.oldName = temp.target;
    if (disk_.rename(temp.path.c_str(), target, RENAME_EXCHANGE) == 0) {
        temp.old = temp.path;
        return IoResult::success();
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return IoResult::failure(posix::errnoText(temp.target));
    // A file system that cannot swap two names: the old content keeps a second name of its
    // own, and the new file is renamed over the target, which is never missing.
    std::vector<std::string> inUse;
    for (const auto& other : set) {
        inUse.push_back(other.path);
        inUse.push_back(other.old);
    }
    std::string kept;
    IoResult failure;
    const auto secondName = [this, target](const char* name) { return disk_.link(target, name); };
    if (temporaryNames_.makeBeside(temp.target, TemporaryNames::kOldContent, inUse, secondName,
                                   kept, failure) >= 0) {
        if (disk_.rename(temp.path.c_str(), target, 0) != 0) {
            failure = IoResult::failure(posix::errnoText(temp.target));
            ::unlink(kept.c_str());
            return failure;
        }
        names_.noteRemoved(temp.path);
        temp.old = kept;
        return IoResult::success();
    }
    // Nor can a file have two names there: the old file moves aside first. Should the
    // process be killed before the new file takes its place, cleanLeftovers gives the old
    // one its name back.
    const auto placeholder = [](const char* name) {
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd < 0 ? -1 : ::close(fd);
    };
    if (temporaryNames_.makeBeside(temp.target, TemporaryNames::kOldContent, inUse, placeholder,
                                   kept, failure) < 0)
        return failure;
    if (disk_.rename(target, kept.c_str(), 0) != 0) {
        failure = IoResult::failure(posix::errnoText(temp.target));
        ::unlink(kept.c_str());
        return failure;
    }
    if (disk_.rename(temp.path.c_str(), target, 0) != 0) {
        failure = IoResult::failure(posix::errnoText(temp.target));
        disk_.rename(kept.c_str(), target, 0);
        return failure;
    }
    names_.noteRemoved(temp.path);
    temp.old = kept;
    return IoResult::success();
}

}  // namespace vt
