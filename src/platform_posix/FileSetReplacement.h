#pragma once

#include <cstddef>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/Leftovers.h"
#include "platform_posix/LinkRule.h"
#include "platform_posix/TemporaryNames.h"

namespace vt {

// Replaces a set of files all or nothing, each one whole, as FileSystem::replaceFiles:
// every file is written to a temporary beside its target and flushed before the first is
// put in place; a failure gives the files already in place their old content back.
class FileSetReplacement {
public:
    // Sources are read through `sources` (the file layer's face, whose readFile a caller
    // may override); syncs, renames and links go through `disk`.
    FileSetReplacement(FileSystem& sources, CaseInsensitiveNames& names, const LinkRule& links,
                       TemporaryNames& temporaryNames, Leftovers& leftovers, const DiskCalls& disk)
        : sources_(sources),
          names_(names),
          links_(links),
          temporaryNames_(temporaryNames),
          leftovers_(leftovers),
          disk_(disk) {}

    // Replaces `files`; `failed` is the position of the file that failed, or their number.
    IoResult replace(const std::vector<FileReplacement>& files, std::size_t& failed);

private:
    // A file of a set that replace() puts in place.
    struct Temporary;
    // Flushes every temporary's data to the disk: one sync of each file system they lie
    // on, or each file on its own where that is refused; `failed` names the one that failed.
    IoResult flushTogether(const std::vector<Temporary>& temporaries, std::size_t& failed);
    // Puts a written temporary of `set` in place: renamed to its target, which it swaps
    // with an existing file so that the old content waits at the temporary's name, or a
    // file whose name differs only in case moves there. Where names cannot be swapped, the
    // old content keeps a second name and the new file is renamed over the target; only
    // where a file cannot have two names does it move aside first. A link to the target
    // takes the name the set gives it before. Undone by takeBack().
    IoResult putInPlace(Temporary& temp, const std::vector<Temporary>& set);
    // The part of putInPlace that puts the new content in place.
    IoResult putContentInPlace(Temporary& temp, const std::vector<Temporary>& set);
    // Gives a target put in place its old content back (and a link its old name); false
    // when that cannot be done.
    bool takeBack(Temporary& temp);

    FileSystem& sources_;
    CaseInsensitiveNames& names_;
    const LinkRule& links_;
    TemporaryNames& temporaryNames_;
    Leftovers& leftovers_;
    const DiskCalls& disk_;
};

}  // namespace vt
