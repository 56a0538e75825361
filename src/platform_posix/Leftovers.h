#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/FolderLocks.h"
#include "platform_posix/JournalSettling.h"
#include "platform_posix/WorkFolder.h"

namespace vt {

// What writers that were killed in the middle left beside their targets: the journals of
// sets (see JournalSettling), temporaries, and old content moved aside. A writer that runs
// holds the lock of every folder it writes in (FolderLocks): what lies in a folder whose
// lock this process can take is a leftover, whatever process id its name carries.
class Leftovers {
public:
    // Renames go through `disk`; what is renamed or removed is noted in `names`.
    Leftovers(CaseInsensitiveNames& names, const DiskCalls& disk, const WorkFolder& workFolder)
        : names_(names), disk_(disk), workFolder_(workFolder), journals_(names, disk) {}

    // Settles the leftovers in `folder`, whose lock `locks` holds: first the journals of
    // sets there, then the temporaries of this user beside the files named in `targets`
    // (beside every file when null) that no journal still names (nor `kept`, to which the
    // paths of the journals that stay are added): a target whose old content was moved
    // aside and is missing gets that content back, and the others go. Of the temporaries
    // of sets, only those whose journal lies in `journalFolder` go (their journals were
    // settled first): those of another folder's journal are left to it. A read-only file,
    // a folder or a link under such a name stays, and so does whatever cannot be renamed
    // or removed. Fails, naming a folder, when a journal there stays because another
    // program is writing in a folder it names.
    IoResult settle(FolderLocks& locks, const std::string& folder,
                    const std::vector<std::string>* targets, const std::string& journalFolder,
                    std::vector<std::string>& kept);
    // Settles every leftover in `folder`, as FileSystem::cleanLeftovers, and the temporaries
    // beside the files elsewhere that the folder's links lead to; a folder whose lock
    // another process holds is left alone.
    void clean(const std::string& folder);

private:
    CaseInsensitiveNames& names_;
    const DiskCalls& disk_;
    const WorkFolder& workFolder_;
    JournalSettling journals_;
};

}  // namespace vt
