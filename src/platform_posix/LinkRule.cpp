/*
 * Finds where a chain of symbolic links ends and decides which file a write replaces. followLinks
 * walks the chain one lstat and readlink at a time, keeping each link's device and inode to catch
 * a circle. fileToWrite uses it for every file outside the locked work folder, then refuses an end
 * that isToolFile matches against what setToolFiles recorded.
 */
#include "platform_posix/LinkRule.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

// The link described by `st` belongs to the user running the tool or to the owner of the
// folder that holds it.
bool followedByOwner(const std::string& link, const struct stat& st) {
    // A link of the user's own is followed anywhere; any other only where the folder that holds it
    // has the same owner as the link.
    if (st.st_uid == ::geteuid()) return true;
    struct stat folder;
    return posix::statPath(posix::folderKey(link), folder) && folder.st_uid == st.st_uid;
}

}  // namespace

IoResult LinkRule::followLinks(const std::string& path, std::string& file, Owners owners) {
    file = path;
    // The links met, as the system knows them: one met again closes a circle.
    std::vector<std::pair<dev_t, ino_t>> met;
    std::string firstHop;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0) {
            // Only the name asked for may be missing, as a file the write will create; a missing
            // hop further on is a link that leads to nothing.
            if (file == path) return IoResult::success();  // a new file
            if (errno == ENOENT)
                return IoResult::failure(path + ": the link leads to " + file +
                                         ", where there is no file");
            return IoResult::failure(posix::errnoText(file));
        }
        if (!S_ISLNK(st.st_mode)) return IoResult::success();
        if (owners == Owners::UserOrFolder && !followedByOwner(file, st)) {
            if (file == path) return IoResult::failure(path + ": the link belongs to another user");
            return IoResult::failure(path + ": the link leads through " + file +
                                     ", a link that belongs to another user");
        }
        // Identity by device and inode catches a circle whatever spelling each hop has: for a
        // leading to b leading back to a, firstHop is b, so the reason tells of a circle; for a
        // leading to a it tells the link leads to itself.
        const std::pair<dev_t, ino_t> link(st.st_dev, st.st_ino);
        if (std::find(met.begin(), met.end(), link) != met.end())
            return IoResult::failure(path + (firstHop == path ? ": the link leads to itself"
                                                              : ": the link leads to " + firstHop +
                                                                    " and from there round in "
                                                                    "a circle"));
        met.push_back(link);
        // One byte more than the link's stated length, or PATH_MAX where none is stated, so a read
        // that fills the whole buffer counts as cut short and fails.
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) +
                                 1);
        const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return IoResult::failure(posix::errnoText(file));
        const std::string leadsTo(target.data(), static_cast<std::size_t>(n));
        const std::string folder = parentFolder(file);
        // A relative target is joined to the link's own folder, so a link in /g holding x.cfg
        // leads to x.cfg in /g; an absolute target stands alone.
        file = leadsTo[0] == '/' || folder.empty() ? leadsTo : joinPath(folder, leadsTo);
        if (hops == 0) firstHop = file;
    }
    // Forty hops without reaching a file fail with the system's too-many-links text.
    errno = ELOOP;
    return IoResult::failure(posix::errnoText(path));
}

IoResult LinkRule::fileToWrite(const std::string& named, std::string& file) const {
    // Here the link itself is replaced, so no link in the work folder sends a write out of it.
    if (workFolder_.isLockedFolder(posix::folderKey(named))) {
        file = named;
        return IoResult::success();
    }
    if (const IoResult followed = followLinks(named, file); !followed) return followed;
    // The tool's own files change only by their own names, never through a link of the
    // game's: a pristine copy written over would be restored from as if it were pristine.
    if (file != named && isToolFile(file))
        return IoResult::failure(named + ": the link leads to " + file +
                                 ", one of Vantrel's own files");
    return IoResult::success();
}

void LinkRule::setToolFiles(const std::string& folder, const std::vector<std::string>& patterns) {
    struct stat st {};
    // With st zeroed, a folder that cannot be described leaves device and inode zero;
    // toolFolderKnown_ false then keeps isToolFile from matching.
    toolFolderKnown_ = posix::statPath(folder, st) && S_ISDIR(st.st_mode);
    toolDevice_ = st.st_dev;
    toolInode_ = st.st_ino;
    toolPatterns_ = patterns;
}

bool LinkRule::isToolFile(const std::string& file) const {
    struct stat folder;
    // The folder is matched by device and inode, so any path to the tool's folder counts before
    // the name is tried against the patterns.
    if (!toolFolderKnown_ || !posix::statPath(posix::folderKey(file), folder) ||
        folder.st_dev != toolDevice_ || folder.st_ino != toolInode_)
        return false;
    const std::string name = fileNamePart(file);
    for (const auto& pattern : toolPatterns_)
        if (matchesPattern(name, pattern)) return true;
    return false;
}

}  // namespace vt
