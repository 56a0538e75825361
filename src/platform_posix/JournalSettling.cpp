#include "platform_posix/JournalSettling.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

namespace {

using Entry = SetJournal::Entry;

// A journal is a few hundred bytes for each file of its set.
constexpr std::size_t kLargestJournal = 16u << 20;

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The ordinary file at `path`, its identity compared with the entry's new content: 1 when
// it is that file (and the user's), 0 when it is another ordinary file, -1 when none.
int newContentAt(const std::string& path, const Entry& entry) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return st.st_dev == entry.device && st.st_ino == entry.inode && st.st_uid == ::geteuid() ? 1
                                                                                             : 0;
}

bool isNewAt(const std::string& path, const Entry& entry) {
    return newContentAt(path, entry) == 1;
}

bool isOldAt(const std::string& path, const Entry& entry) {
    return newContentAt(path, entry) == 0;
}

// The target holds its new content: its file is the new one.
bool isPlaced(const Entry& entry) {
    return isNewAt(entry.target, entry);
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != "..";
}

// The entry names what a writer of a set names: a target's temporaries beside it, a name
// of the same folder that differs only in case, a link's two names in one folder.
bool acceptable(const Entry& entry) {
    const std::string name = fileNamePart(entry.target);
    const std::string folder = parentFolder(entry.target);
    if (entry.target.empty() || entry.target[0] != '/' || !isPlainName(name)) return false;
    const auto beside = [&folder](const std::string& path) {
        return parentFolder(path) == folder && isPlainName(fileNamePart(path));
    };
    TemporaryNames::Parts temporary;
    if (!beside(entry.temporary) ||
        !TemporaryNames::read(fileNamePart(entry.temporary), temporary) || temporary.oldContent ||
        !TemporaryNames::belongsTo(temporary, name) ||
        entry.oldContent != entry.temporary + TemporaryNames::kOldContent)
        return false;
    if (!entry.displaced.empty() &&
        (!beside(entry.displaced) || !equalsIgnoreCase(fileNamePart(entry.displaced), name) ||
         fileNamePart(entry.displaced) == name))
        return false;
    if (entry.linkFrom.empty() != entry.linkTo.empty()) return false;
    const std::string from = fileNamePart(entry.linkFrom);
    const std::string to = fileNamePart(entry.linkTo);
    return entry.linkFrom.empty() ||
           (entry.linkFrom[0] == '/' &&
            parentFolder(entry.linkFrom) == parentFolder(entry.linkTo) && isPlainName(from) &&
            isPlainName(to) && equalsIgnoreCase(from, to) && from != to);
}

// Reads the journal at `path` when it is a plain file of this user. Gives 1 when it was
// read whole, 0 when it was not written whole, -1 when it is not the user's to settle.
int readJournal(const std::string& path, std::vector<Entry>& entries) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    std::string text;
    int found = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        static_cast<std::size_t>(st.st_size) <= kLargestJournal) {
        text.resize(static_cast<std::size_t>(st.st_size));
        const ssize_t n = posix::fill(fd, text.data(), text.size(), 0);
        if (n >= 0) {
            text.resize(static_cast<std::size_t>(n));
            found = SetJournal::read(text, entries) ? 1 : 0;
        }
    }
    ::close(fd);
    return found;
}

}  // namespace

IoResult JournalSettling::settleFolder(FolderLocks& locks, const std::string& folder,
                                       std::vector<std::string>& kept) {
    std::vector<std::string> names;
    if (!posix::readNames(folder, names)) return IoResult::success();
    IoResult result = IoResult::success();
    for (const std::string& name : names) {
        if (!SetJournal::isJournalName(name)) continue;
        const std::string path = joinPath(folder, name);
        std::vector<Entry> entries;
        const int read = readJournal(path, entries);
        if (read < 0) continue;
        if (read == 0) {
            // Cut short while it was written: its writer never changed a name.
            removeFile(path);
            continue;
        }
        const auto keep = [&kept, &entries] {
            for (const Entry& entry : entries)
                for (const std::string* named :
                     {&entry.temporary, &entry.oldContent, &entry.displaced, &entry.linkFrom})
                    if (!named->empty()) kept.push_back(*named);
        };
        if (!std::all_of(entries.begin(), entries.end(), acceptable)) {
            keep();
            continue;
        }
        std::vector<std::string> folders;
        for (const Entry& entry : entries) {
            folders.push_back(parentFolder(entry.target));
            if (!entry.linkTo.empty()) folders.push_back(parentFolder(entry.linkTo));
        }
        std::string busy;
        if (const IoResult locked = locks.take(folders, std::chrono::milliseconds(0), busy);
            !locked) {
            keep();
            result = locked;
            continue;
        }
        if (!settle(entries)) {
            keep();
            continue;
        }
        // The set is whole on the disk before its journal goes.
        posix::syncFolders(disk_, folders);
        removeFile(path);
        posix::syncFolder(disk_, folder);
    }
    return result;
}

bool JournalSettling::settle(const std::vector<Entry>& entries) {
    // A file of the set that a later one replaces again needs no content of its own.
    std::vector<bool> superseded(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].target == entries[i].target) superseded[i] = true;
    bool anyNew = false;
    bool canFinish = true;
    bool canUndo = true;
    bool anythingWaits = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const bool isNew = isPlaced(entry);
        anyNew = anyNew || isNew;
        if (!superseded[i] && !isNew && !isNewAt(entry.temporary, entry)) canFinish = false;
        anythingWaits = anythingWaits || exists(entry.temporary) || exists(entry.oldContent);
        if (isNew && !entry.displaced.empty())
            canUndo = canUndo && (exists(entry.displaced) || isOldAt(entry.temporary, entry));
        else if (isNew && entry.hadOld)
            canUndo = canUndo && (isOldAt(entry.temporary, entry) ||
                                  newContentAt(entry.oldContent, entry) == 0);
        else if (!isNew && entry.hadOld && entry.displaced.empty() && !exists(entry.target))
            canUndo = canUndo && newContentAt(entry.oldContent, entry) == 0;
    }
    bool done = true;
    if (canFinish && (anyNew || !canUndo))
        finish(entries, superseded, done);
    else if (canUndo)
        undo(entries, done);
    else
        // Neither: the set was in place and its old contents gone before its writer ended,
        // and a file of it changed since. Nothing is left to settle but the journal.
        return !anythingWaits;
    return done;
}

void JournalSettling::finish(const std::vector<Entry>& entries, const std::vector<bool>& superseded,
                             bool& done) {
    for (std::size_t i = 0; done && i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!entry.linkFrom.empty() && !exists(entry.linkTo) && exists(entry.linkFrom))
            done = move(entry.linkFrom, entry.linkTo);
        if (done && !superseded[i] && !isPlaced(entry)) done = move(entry.temporary, entry.target);
    }
    if (!done) return;
    for (const Entry& entry : entries) {
        if (!entry.displaced.empty() && !posix::sameFile(entry.displaced, entry.target))
            removeFile(entry.displaced);
        removeFile(entry.temporary);
        removeFile(entry.oldContent);
    }
}

void JournalSettling::undo(const std::vector<Entry>& entries, bool& done) {
    for (std::size_t i = entries.size(); done && i-- > 0;) {
        const Entry& entry = entries[i];
        if (isPlaced(entry)) {
            if (!entry.displaced.empty()) {
                if (!exists(entry.displaced)) done = move(entry.temporary, entry.displaced);
                if (done) removeFile(entry.target);
            } else if (entry.hadOld) {
                done = move(isOldAt(entry.temporary, entry) ? entry.temporary : entry.oldContent,
                            entry.target);
            } else {
                removeFile(entry.target);
            }
        } else if (entry.hadOld && entry.displaced.empty() && !exists(entry.target)) {
            done = move(entry.oldContent, entry.target);
        }
        if (done && !entry.linkFrom.empty() && exists(entry.linkTo) && !exists(entry.linkFrom))
            done = move(entry.linkTo, entry.linkFrom);
    }
    if (!done) return;
    for (const Entry& entry : entries) {
        removeFile(entry.temporary);
        removeFile(entry.oldContent);
    }
}

bool JournalSettling::move(const std::string& from, const std::string& to) {
    if (disk_.rename(from.c_str(), to.c_str(), 0) != 0) return false;
    names_.noteRemoved(from);
    names_.noteAdded(to);
    return true;
}

void JournalSettling::removeFile(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || posix::isReadOnly(st)) return;
    if (::unlink(path.c_str()) == 0) names_.noteRemoved(path);
}

}  // namespace vt
