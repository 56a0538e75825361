#include "platform_posix/Leftovers.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/Text.h"
#include "platform_posix/LinkRule.h"
#include "platform_posix/PosixFileCalls.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

namespace {

// The process no longer runs (and is not this one, whose id a process gone may have had).
bool processGone(pid_t pid) {
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

void Leftovers::settle(const std::string& folder, const std::vector<std::string>* targets,
                       bool removeStale) {
    std::vector<std::string> names;
    if (!posix::readNames(folder, names)) return;
    // The temporaries of processes gone that are plain files this process may remove.
    std::vector<std::pair<std::string, TemporaryNames::Parts>> stale;
    for (const auto& name : names) {
        TemporaryNames::Parts temporary;
        if (!TemporaryNames::read(name, temporary)) continue;
        if (targets &&
            std::find(targets->begin(), targets->end(), temporary.target) == targets->end())
            continue;
        if (!processGone(temporary.owner)) continue;
        const std::string path = joinPath(folder, name);
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !posix::isReadOnly(st))
            stale.emplace_back(path, temporary);
    }
    // Old content whose target is missing (a kill came between moving it aside and putting
    // the new file in its place) takes its name back.
    for (auto& [path, temporary] : stale) {
        if (!temporary.oldContent) continue;
        const std::string target = joinPath(folder, temporary.target);
        struct stat st;
        if (::lstat(target.c_str(), &st) == 0 || errno != ENOENT) continue;
        if (disk_.rename(path.c_str(), target.c_str(), 0) != 0) continue;
        names_.noteRemoved(path);
        names_.noteAdded(target);
        path.clear();
    }
    if (!removeStale) return;
    for (const auto& [path, temporary] : stale)
        if (!path.empty() && ::unlink(path.c_str()) == 0) names_.noteRemoved(path);
}

void Leftovers::clean(const std::string& folder) {
    if (folder.empty()) return;
    const std::string real = names_.resolve(folder);
    settle(real, nullptr, true);
    // A link here may lead to a file elsewhere that is missing for the same reason: that
    // file gets its old content back, and nothing else beside it is touched.
    std::vector<std::string> names;
    if (!posix::readNames(real, names)) return;
    for (const auto& name : names) {
        const std::string path = joinPath(real, name);
        struct stat st;
        std::string end;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) ||
            LinkRule::followLinks(path, end) || ::lstat(end.c_str(), &st) == 0)
            continue;
        const std::vector<std::string> target = {fileNamePart(end)};
        settle(posix::folderKey(end), &target, false);
    }
}

}  // namespace vt
