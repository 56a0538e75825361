#include "platform_posix/FileSetReplacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <utility>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"
#include "platform_posix/SetJournal.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

// A file of a set on its way into place: its new content in a temporary beside the
// target until it is put in place; then the old content waits under a temporary name.
struct FileSetReplacement::Temporary {
    std::string named;       // the file's name in its folder once in place (a link's, for one)
    std::string target;      // where the new content goes: the file a link leads to
    std::string displaced;   // a file whose name differs from the target's only in case
    std::string linkFrom;    // a link to the target whose name differs only in case ...
    std::string linkTo;      // ... from the one it takes
    std::string path;        // the temporary
    std::string oldContent;  // where the old content waits where names are not swapped
    bool hadOld = false;     // the target was there before
    dev_t device = 0;        // the temporary's identity
    ino_t inode = 0;
    int fd = -1;
    std::string old;      // once in place: where the old content waits, empty when there was none
    std::string oldName;  // the name the old content had
    bool placed = false;  // the new content took the target's name
    bool linkMoved = false;  // the link took its new name
};

namespace {

// A path from the root, as a journal names it.
std::string wholePath(const std::string& path, const std::string& current) {
    if (path.empty() || path[0] == '/') return path;
    std::string rest = path;
    while (startsWith(rest, "./")) rest.erase(0, 2);
    return joinPath(current, rest);
}

// The most journals one folder holds beside each other (those left as they are).
constexpr int kMostJournals = 100;

}  // namespace

IoResult FileSetReplacement::lockAndSettle(const std::vector<FileReplacement>& files,
                                           const std::string& journalFolder, FolderLocks& locks,
                                           std::size_t& failed) {
    // The folders of the names given and of the files links lead to, the targets each one
    // holds, and the first file of the set in each.
    std::map<std::string, std::vector<std::string>> targetsByFolder;
    std::map<std::string, std::size_t> firstFile;
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileReplacement& file = files[i];
        const std::string named = names_.resolve(file.target);
        std::string real;
        std::vector<std::string> touched = {posix::folderKey(named)};
        if (links_.fileToWrite(named, real)) {  // else said when it is written
            const std::string folder = posix::folderKey(real);
            touched.push_back(folder);
            targetsByFolder[folder].push_back(fileNamePart(real));
            if (file.nameAsGiven && real == named &&
                fileNamePart(real) != fileNamePart(file.target))
                targetsByFolder[folder].push_back(fileNamePart(file.target));
        }
        for (const std::string& folder : touched) {
            if (firstFile.emplace(folder, i).second) folders.push_back(folder);
            targetsByFolder[folder];
        }
    }
    std::string busy;
    IoResult result = locks.take(folders, patience_, busy);
    // What killed writers left beside these files is settled first, one read of each folder,
    // the journal's folder before the others: its journals name temporaries in them.
    std::stable_partition(
        folders.begin(), folders.end(),
        [&journalFolder](const std::string& folder) { return folder == journalFolder; });
    std::vector<std::string> kept;
    for (auto it = folders.begin(); result && it != folders.end(); ++it) {
        busy = *it;
        result = leftovers_.settle(locks, *it, &targetsByFolder[*it], journalFolder, kept);
    }
    if (!result) failed = firstFile[busy];
    return result;
}

IoResult FileSetReplacement::writeTemporaries(const std::vector<FileReplacement>& files,
                                              const std::string& set,
                                              std::vector<Temporary>& temporaries,
                                              std::size_t& failed) {
    IoResult result = IoResult::success();
    std::string copied;
    for (failed = 0; failed < files.size(); ++failed) {
        const FileReplacement& file = files[failed];
        const std::string* bytes = &file.bytes;
        if (!file.from.empty()) {
            result = sources_.readFile(file.from, copied);
            if (!result) return result;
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
        if (!result) return result;
        mode_t mode;
        result = posix::modeForReplacing(temp.target, mode);
        if (!result) return result;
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
        temp.hadOld = ::lstat(temp.target.c_str(), &st) == 0;
        std::vector<std::string> inUse;
        for (const auto& earlier : temporaries) inUse.push_back(earlier.path);
        temp.fd = TemporaryNames::openBeside(temp.target, mode, inUse, temp.path, result, set);
        if (temp.fd < 0) return result;
        temp.oldContent = temp.path + TemporaryNames::kOldContent;
        if (::fstat(temp.fd, &st) == 0) {
            temp.device = st.st_dev;
            temp.inode = st.st_ino;
        }
        temporaries.push_back(temp);
        result = posix::writeAll(disk_, temp.fd, *bytes);
        if (result) result = posix::giveMode(disk_, temp.fd, mode);
        if (!result) {
            result.reason = temp.target + ": " + result.reason;
            return result;
        }
    }
    return result;
}

IoResult FileSetReplacement::writeJournal(const std::string& folder,
                                          const std::vector<Temporary>& temporaries, int& fd,
                                          std::string& path) {
    char current[PATH_MAX] = {};
    if (!::getcwd(current, sizeof current)) current[0] = '\0';
    std::vector<SetJournal::Entry> entries;
    for (const Temporary& temp : temporaries) {
        SetJournal::Entry entry;
        entry.target = wholePath(temp.target, current);
        entry.temporary = wholePath(temp.path, current);
        entry.oldContent = wholePath(temp.oldContent, current);
        entry.displaced = wholePath(temp.displaced, current);
        entry.linkFrom = wholePath(temp.linkFrom, current);
        entry.linkTo = wholePath(temp.linkTo, current);
        entry.hadOld = temp.hadOld;
        entry.device = temp.device;
        entry.inode = temp.inode;
        entries.push_back(entry);
    }
    for (int n = 1; n <= kMostJournals; ++n) {
        path = joinPath(folder, SetJournal::name(n));
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) break;
    }
    if (fd < 0) return IoResult::failure(posix::errnoText(path));
    names_.noteAdded(path);
    const IoResult written = posix::writeAll(disk_, fd, SetJournal::text(entries));
    if (!written) {
        ::close(fd);
        fd = -1;
        ::unlink(path.c_str());
        names_.noteRemoved(path);
        return IoResult::failure(path + ": " + written.reason);
    }
    return written;
}

IoResult FileSetReplacement::flushTogether(const std::vector<int>& fds,
                                           const std::vector<std::size_t>& owners,
                                           const std::vector<Temporary>& temporaries,
                                           std::size_t& failed) {
    std::vector<dev_t> synced;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        failed = owners[i];
        struct stat st;
        if (::fstat(fds[i], &st) != 0)
            return IoResult::failure(posix::errnoText(temporaries[failed].target));
        if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end()) continue;
        if (disk_.syncFileSystem(fds[i]) != 0) {
            for (std::size_t j = 0; j < fds.size(); ++j) {
                failed = owners[j];
                if (disk_.syncFile(fds[j]) != 0)
                    return IoResult::failure(posix::errnoText(temporaries[failed].target));
            }
            return IoResult::success();
        }
        synced.push_back(st.st_dev);
    }
    return IoResult::success();
}

IoResult FileSetReplacement::replace(const std::vector<FileReplacement>& files, std::size_t& failed,
                                     SetLeft& left) {
    failed = 0;
    left = SetLeft::AsItWas;
    if (files.empty()) return IoResult::success();
    const std::string journalFolder = posix::folderKey(names_.resolve(files.back().target));
    FolderLocks locks(workFolder_);
    IoResult result = lockAndSettle(files, journalFolder, locks, failed);
    if (!result) return result;
    // Every temporary written, and the journal beside the last target, then all of them
    // flushed together before any file is put in place.
    std::vector<Temporary> temporaries;
    temporaries.reserve(files.size());
    result = writeTemporaries(files, TemporaryNames::setTag(journalFolder), temporaries, failed);
    int journal = -1;
    std::string journalPath;
    if (result) {
        result = writeJournal(journalFolder, temporaries, journal, journalPath);
        if (!result) failed = files.size() - 1;
    }
    if (result) {
        std::vector<int> fds;
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < temporaries.size(); ++i) {
            fds.push_back(temporaries[i].fd);
            owners.push_back(i);
        }
        fds.push_back(journal);
        owners.push_back(files.size() - 1);
        result = flushTogether(fds, owners, temporaries, failed);
    }
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        if (::close(temporaries[i].fd) != 0 && result) {
            result = IoResult::failure(posix::errnoText(temporaries[i].target));
            failed = i;
        }
    }
    if (journal >= 0 && ::close(journal) != 0 && result) {
        result = IoResult::failure(posix::errnoText(temporaries.back().target));
        failed = files.size() - 1;
    }
    // Put in place in order; the old content of each target waits under a hidden name
    // until the whole set is in place.
    const bool renaming = result.ok;
    std::size_t placed = 0;
    while (result && placed < temporaries.size()) {
        Temporary& temp = temporaries[placed];
        result = putInPlace(temp);
        if (!result) failed = placed;
        // A file that failed half-way is taken back with the others.
        if (result || temp.placed || temp.linkMoved) ++placed;
    }
    // Undone from the last file put in place back to the first.
    while (!result && placed > 0 && takeBack(temporaries[placed - 1])) --placed;
    // The renames made durable: one sync of each folder that received a file or a link's
    // new name. Should it fail, every file is still whole, old or new, on the disk.
    if (renaming) {
        std::vector<std::string> folders;
        for (const Temporary& temp : temporaries)
            for (const std::string* path : {&temp.target, &temp.linkTo})
                if (!path->empty()) folders.push_back(posix::folderKey(*path));
        posix::syncFolders(disk_, std::move(folders));
    }
    if (!result && placed > 0) {
        // What could not be put back stays as it is, with the journal, its old content
        // under its hidden name: the next start finishes the set or undoes it whole.
        left = SetLeft::ForTheNextStart;
        return result;
    }
    // The set is whole, new or old: what it no longer needs goes, then its journal.
    for (const Temporary& temp : temporaries) {
        const std::string& unneeded = result ? temp.old : temp.path;
        if (unneeded.empty() || ::unlink(unneeded.c_str()) != 0) continue;
        names_.noteRemoved(unneeded);
    }
    if (journal >= 0 && ::unlink(journalPath.c_str()) == 0) {
        names_.noteRemoved(journalPath);
        posix::syncFolder(disk_, posix::folderKey(journalPath));
    }
    if (result) failed = files.size();
    return result;
}

IoResult FileSetReplacement::putInPlace(Temporary& temp) {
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
    const IoResult result = putContentInPlace(temp);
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
    if (!temp.placed) return true;
    if (!temp.old.empty()) {
        if (disk_.rename(temp.old.c_str(), temp.oldName.c_str(), 0) != 0) return false;
        names_.noteAdded(temp.oldName);
    }
    if (temp.old.empty() || temp.oldName != temp.target) {
        ::unlink(temp.target.c_str());
        names_.noteRemoved(temp.target);
    }
    temp.old.clear();
    temp.placed = false;
    return true;
}

IoResult FileSetReplacement::putContentInPlace(Temporary& temp) {
    const char* target = temp.target.c_str();
    struct stat st;
    if (!temp.displaced.empty() && posix::sameFile(temp.displaced, temp.target))
        temp.displaced.clear();
    if (::lstat(target, &st) != 0) {
        if (disk_.rename(temp.path.c_str(), target, 0) != 0)
            return IoResult::failure(posix::errnoText(temp.target));
        names_.noteRemoved(temp.path);
        names_.noteAdded(temp.target);
        temp.placed = true;
        temp.oldName = temp.target;
        // A name that differs only in case gives way: its file waits at the temporary's name.
        if (!temp.displaced.empty() && ::lstat(temp.displaced.c_str(), &st) == 0) {
            if (disk_.rename(temp.displaced.c_str(), temp.path.c_str(), 0) != 0)
                return IoResult::failure(posix::errnoText(temp.displaced));
            temp.old = temp.path;
            temp.oldName = temp.displaced;
            names_.noteRemoved(temp.displaced);
        }
        return IoResult::success();
    }
    temp.oldName = temp.target;
    if (disk_.rename(temp.path.c_str(), target, RENAME_EXCHANGE) == 0) {
        temp.old = temp.path;
        temp.placed = true;
        return IoResult::success();
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return IoResult::failure(posix::errnoText(temp.target));
    // A file system that cannot swap two names: the old content keeps a second name of its
    // own, and the new file is renamed over the target, which is never missing.
    const char* kept = temp.oldContent.c_str();
    if (disk_.link(target, kept) == 0) {
        if (disk_.rename(temp.path.c_str(), target, 0) != 0) {
            const IoResult failure = IoResult::failure(posix::errnoText(temp.target));
            ::unlink(kept);
            return failure;
        }
        names_.noteRemoved(temp.path);
        temp.old = temp.oldContent;
        temp.placed = true;
        return IoResult::success();
    }
    // Nor can a file have two names there: the old file moves aside first. Should the
    // process be killed before the new file takes its place, the journal tells the next
    // start where the old one waits.
    if (::lstat(kept, &st) == 0)
        return IoResult::failure(temp.target + ": no free name for its old content");
    if (disk_.rename(target, kept, 0) != 0) return IoResult::failure(posix::errnoText(temp.target));
    // From here the old content waits at its second name, until takeBack gives it back.
    temp.old = temp.oldContent;
    temp.placed = true;
    if (disk_.rename(temp.path.c_str(), target, 0) != 0)
        return IoResult::failure(posix::errnoText(temp.target));
    names_.noteRemoved(temp.path);
    return IoResult::success();
}

}  // namespace vt
