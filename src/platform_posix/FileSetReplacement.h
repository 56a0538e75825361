#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/FolderLocks.h"
#include "platform_posix/Leftovers.h"
#include "platform_posix/LinkRule.h"
#include "platform_posix/WorkFolder.h"

namespace vt {

// Replaces a set of files all or nothing, each one whole, as FileSystem::replaceFiles:
// with the lock of every folder it writes in held (FolderLocks) and what killed writers
// left there settled, every file is written to a temporary beside its target, a journal of
// the set (SetJournal) beside the last target, and all of them flushed before the first
// is put in place; a failure gives the files already in place their old content back, and
// where that cannot be done the journal stays for the next start (JournalSettling).
class FileSetReplacement {
public:
    // Sources are read through `sources` (the file layer's face, whose readFile a caller
    // may override); writes, syncs, renames and links go through `disk`. A folder that
    // another program writes in is waited for up to `patience`.
    FileSetReplacement(FileSystem& sources, CaseInsensitiveNames& names, const LinkRule& links,
                       const WorkFolder& workFolder, Leftovers& leftovers, const DiskCalls& disk,
                       const std::chrono::milliseconds& patience)
        : sources_(sources),
          names_(names),
          links_(links),
          workFolder_(workFolder),
          leftovers_(leftovers),
          disk_(disk),
          patience_(patience) {}

    // Replaces `files`; `failed` is the position of the file that failed, or their number,
    // and `left` what a failure left.
    IoResult replace(const std::vector<FileReplacement>& files, std::size_t& failed, SetLeft& left);

private:
    // A file of a set that replace() puts in place.
    struct Temporary;
    // Locks every folder the set writes in and settles the leftovers there.
    IoResult lockAndSettle(const std::vector<FileReplacement>& files,
                           const std::string& journalFolder, FolderLocks& locks,
                           std::size_t& failed);
    // Writes every file of the set to its temporary, tagged with `set`; `failed` names the
    // one that failed.
    IoResult writeTemporaries(const std::vector<FileReplacement>& files, const std::string& set,
                              std::vector<Temporary>& temporaries, std::size_t& failed);
    // Writes the journal of `temporaries` in `folder`; gives its descriptor and path.
    IoResult writeJournal(const std::string& folder, const std::vector<Temporary>& temporaries,
                          int& fd, std::string& path);
    // Flushes every descriptor's data to the disk: one sync of each file system they lie
    // on, or each file on its own where that is refused. `owners` gives the position in
    // the set of each; `failed` is that of the one that failed.
    IoResult flushTogether(const std::vector<int>& fds, const std::vector<std::size_t>& owners,
                           const std::vector<Temporary>& temporaries, std::size_t& failed);
    // Puts a written temporary in place: renamed to its target, which it swaps with an
    // existing file so that the old content waits at the temporary's name, or a file whose
    // name differs only in case moves there. Where names cannot be swapped, the old content
    // keeps a second name (the temporary's, ending in ".old") and the new file is renamed
    // over the target; only where a file cannot have two names does it move aside to that
    // name first. A link to the target takes the name the set gives it before. Undone by
    // takeBack().
    IoResult putInPlace(Temporary& temp);
    // The part of putInPlace that puts the new content in place.
    IoResult putContentInPlace(Temporary& temp);
    // Gives a target put in place its old content back (and a link its old name); false
    // when that cannot be done.
    bool takeBack(Temporary& temp);

    FileSystem& sources_;
    CaseInsensitiveNames& names_;
    const LinkRule& links_;
    const WorkFolder& workFolder_;
    Leftovers& leftovers_;
    const DiskCalls& disk_;
    const std::chrono::milliseconds& patience_;
};

}  // namespace vt
