#include "platform_posix/Leftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/Text.h"
#include "platform_posix/LinkRule.h"
#include "platform_posix/PosixFileCalls.h"
#include "platform_posix/SetJournal.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

IoResult Leftovers::settle(FolderLocks& locks, const std::string& folder,
                           const std::vector<std::string>* targets,
                           const std::string& journalFolder, std::vector<std::string>& kept) {
    std::vector<std::string> names;
    if (!posix::readNames(folder, names)) return IoResult::success();
    // The journals there are settled first, and the folder is read again after them; a
    // folder without one is read once.
    IoResult settled = IoResult::success();
    if (std::any_of(names.begin(), names.end(), SetJournal::isJournalName)) {
        settled = journals_.settleFolder(locks, folder, kept);
        names.clear();
        if (!posix::readNames(folder, names)) return settled;
    }
    const std::string sets = TemporaryNames::setTag(journalFolder);
    // The temporaries that are plain files of this user, which it may remove.
    std::vector<std::pair<std::string, TemporaryNames::Parts>> stale;
    for (const auto& name : names) {
        TemporaryNames::Parts temporary;
        if (!TemporaryNames::read(name, temporary) ||
            (!temporary.set.empty() && temporary.set != sets))
            continue;
        if (targets &&
            std::none_of(targets->begin(), targets->end(), [&temporary](const std::string& target) {
                return TemporaryNames::belongsTo(temporary, target);
            }))
            continue;
        const std::string path = joinPath(folder, name);
        if (std::find(kept.begin(), kept.end(), path) != kept.end()) continue;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !posix::isReadOnly(st) &&
            st.st_uid == ::geteuid())
            stale.emplace_back(path, temporary);
    }
    // Old content whose target is missing (a kill came between moving it aside and putting
    // the new file in its place, where no journal tells more) takes its name back, when
    // its name tells the target's whole.
    for (auto& [path, temporary] : stale) {
        if (!temporary.oldContent || temporary.shortForm) continue;
        const std::string target = joinPath(folder, temporary.target);
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0 || errno != ENOENT) continue;
        if (disk_.rename(path.c_str(), target.c_str(), 0) != 0) continue;
        names_.noteRemoved(path);
        names_.noteAdded(target);
        path.clear();
    }
    for (const auto& [path, temporary] : stale)
        if (!path.empty() && ::unlink(path.c_str()) == 0) names_.noteRemoved(path);
    return settled;
}

void Leftovers::clean(const std::string& folder) {
    if (folder.empty()) return;
    const std::string real = names_.resolve(folder);
    FolderLocks locks(workFolder_);
    std::string busy;
    if (!locks.take({real}, std::chrono::milliseconds(0), busy)) return;
    std::vector<std::string> kept;
    static_cast<void>(settle(locks, real, nullptr, real, kept));
    // A write through a link of this folder makes its temporaries beside the file the link
    // leads to: those go too (those of a set whose journal lies here included), and nothing
    // else beside that file is touched.
    std::vector<std::string> names;
    if (!posix::readNames(real, names)) return;
    for (const auto& name : names) {
        const std::string path = joinPath(real, name);
        struct stat st;
        std::string end;
        TemporaryNames::Parts temporary;
        if (TemporaryNames::read(name, temporary) || ::lstat(path.c_str(), &st) != 0 ||
            !S_ISLNK(st.st_mode))
            continue;
        // Where it ends, also where that is a file no more (its old content may wait there).
        static_cast<void>(LinkRule::followLinks(path, end));
        const std::string endFolder = posix::folderKey(end);
        const std::vector<std::string> target = {fileNamePart(end)};
        if (endFolder != real && locks.take({endFolder}, std::chrono::milliseconds(0), busy))
            static_cast<void>(settle(locks, endFolder, &target, real, kept));
    }
}

}  // namespace vt
