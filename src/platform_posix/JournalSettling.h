#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/FolderLocks.h"
#include "platform_posix/SetJournal.h"

namespace vt {

// Finishes or undoes, whole, the sets whose journals writers that were killed left (see
// SetJournal). Only a journal that is a plain file of the user running the tool is read,
// and only one whose every path is a temporary of its target's name beside that target is
// acted on. When any target holds its new content (known by its file's identity), every
// temporary had reached the disk before it: the set is finished, every target given its
// new content. When none does, or a new content needed is missing, every target gets its
// old content back from where it waits. Then what the journal names goes, and the journal.
class JournalSettling {
public:
    // Renames and syncs go through `disk`; what is renamed or removed is noted in `names`.
    JournalSettling(CaseInsensitiveNames& names, const DiskCalls& disk)
        : names_(names), disk_(disk) {}

    // Settles the journals in `folder`, whose lock `locks` holds; the other folders a
    // journal names are locked through `locks` without waiting. A journal that is not the
    // user's is left as it is, and so is one that names what is not its targets'
    // temporaries; one that was not written whole goes (its writer never changed a name).
    // Where a folder it names is being written, or its files are neither old nor new whole,
    // a journal stays with everything it names: those paths are added to `kept`. Fails,
    // naming the folder, when a journal stays because another program is writing there.
    IoResult settleFolder(FolderLocks& locks, const std::string& folder,
                          std::vector<std::string>& kept);

private:
    // Settles one journal's set; false when it is left as it is.
    bool settle(const std::vector<SetJournal::Entry>& entries);
    void finish(const std::vector<SetJournal::Entry>& entries, const std::vector<bool>& superseded,
                bool& done);
    void undo(const std::vector<SetJournal::Entry>& entries, bool& done);
    // Renames and notes it; false when the rename fails.
    bool move(const std::string& from, const std::string& to);
    // Removes an ordinary file of that name, unless it is read-only.
    void removeFile(const std::string& path);

    CaseInsensitiveNames& names_;
    const DiskCalls& disk_;
};

}  // namespace vt
