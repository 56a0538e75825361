/*
 * Maps a path as written to the entry on disk whose names match it ignoring case. resolve keeps
 * its answers per path only while a command is open; outside one, every call goes to the disk.
 * resolveOnDisk tries the path as written, then its last name in capitals, then a search of its
 * folder, and finally a walk over every component. noteAdded and noteRemoved keep the kept
 * listings current and drop the resolved paths. The outermost endCommand drops both.
 */
#include "platform_posix/CaseInsensitiveNames.h"

#include <sys/stat.h>

#include <utility>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

// The path with its last name in capitals, as the game names its own files; empty when
// the path is not a folder and a name or holds "//".
std::string capitalsOf(const std::string& path) {
    // Examples: "data/user.con" gives "data/USER.CON". "name", "/x" and "dir/" all give empty.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 >= path.size() ||
        path.find("//") != std::string::npos)
        return {};
    std::string capitals = path;
    capitals.replace(slash + 1, std::string::npos, toUpper(path.substr(slash + 1)));
    return capitals;
}

}  // namespace

bool CaseInsensitiveNames::findIn(const std::vector<std::string>& names, const std::string& name,
                                  std::string& found) {
    for (const auto& entry : names) {
        if (equalsIgnoreCase(entry, name)) {
            found = entry;
            return true;
        }
    }
    return false;
}

bool CaseInsensitiveNames::findIgnoringCase(const std::string& folder, const std::string& name,
                                            std::string& found) {
    // Outside a command the folder is read again on each call and nothing is kept.
    if (commandDepth_ == 0) {
        std::vector<std::string> names;
        return posix::readNames(folder, names) && findIn(names, name, found);
    }
    auto it = listings_.find(folder);
    if (it == listings_.end()) {
        std::vector<std::string> names;
        if (!posix::readNames(folder, names)) return false;
        // A folder that cannot be read is not kept, so it is read again the next time.
        it = listings_.emplace(folder, std::move(names)).first;
    }
    return findIn(it->second, name, found);
}

void CaseInsensitiveNames::noteAdded(const std::string& path) {
    // Any addition can change which path a name resolves to, so every resolved path is forgotten,
    // while the folder's listing is patched in place.
    resolved_.clear();
    const auto it = listings_.find(posix::folderKey(path));
    if (it == listings_.end()) return;
    const std::string name = fileNamePart(path);
    // A name already listed is not added twice.
    for (const auto& entry : it->second)
        if (entry == name) return;
    it->second.push_back(name);
}

void CaseInsensitiveNames::noteRemoved(const std::string& path) {
    resolved_.clear();
    // The path may itself be a folder whose listing was read: that listing goes too.
    listings_.erase(path);
    const auto it = listings_.find(posix::folderKey(path));
    if (it == listings_.end()) return;
    auto& names = it->second;
    const std::string name = fileNamePart(path);
    for (auto entry = names.begin(); entry != names.end(); ++entry) {
        if (*entry == name) {
            names.erase(entry);
            return;
        }
    }
}

void CaseInsensitiveNames::endCommand() {
    // An end with no open command leaves the depth at zero.
    if (commandDepth_ > 0 && --commandDepth_ == 0) {
        listings_.clear();
        resolved_.clear();
    }
}

std::string CaseInsensitiveNames::resolve(const std::string& path) {
    if (commandDepth_ == 0) return resolveOnDisk(path);
    const auto known = resolved_.find(path);
    if (known != resolved_.end()) return known->second;
    std::string real = resolveOnDisk(path);
    resolved_.emplace(path, real);
    return real;
}

std::string CaseInsensitiveNames::resolveOnDisk(const std::string& path) {
    struct stat st;
    // An empty path, or one found as written (a link itself counts), comes back unchanged.
    if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
    // Most often only the last name differs in case: its folder is found as written.
    const std::string capitals = capitalsOf(path);
    if (!capitals.empty()) {
        const auto slash = path.find_last_of('/');
        const std::string folder = path.substr(0, slash);
        const std::string name = path.substr(slash + 1);
        // The game's own files are named in capitals: that name is tried before the folder
        // is read.
        if (capitals != path && ::lstat(capitals.c_str(), &st) == 0) return capitals;
        if (::lstat(folder.c_str(), &st) == 0) {
            std::string found;
            // When no entry matches, the name is kept as written under the folder found.
            return folder + "/" + (findIgnoringCase(folder, name, found) ? found : name);
        }
    }
    // Walk the components, matching each one ignoring case where the exact one is missing.
    std::string result;
    std::size_t pos = 0;
    // An absolute path keeps its leading slash.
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
        // Empty parts come from "//" or a trailing slash. Only a slash inside the path is kept:
        // "a/" gives "a".
        if (part.empty()) {
            if (slash < path.size()) result += "/";
            continue;
        }
        std::string next = result.empty() ? part : joinPath(result, part);
        // Once one component is missing, the rest are appended as written, with no more lookups.
        if (!lost && ::lstat(next.c_str(), &st) != 0) {
            std::string found;
            // The first component of a relative path is looked for in the working folder.
            const std::string folder = result.empty() ? "." : result;
            if (findIgnoringCase(folder, part, found)) {
                next = result.empty() ? found : joinPath(result, found);
            } else {
                lost = true;
            }
        }
        result = next;
        // The last component has been added, so the walk stops.
        if (slash >= path.size()) break;
    }
    return result;
}

}  // namespace vt
