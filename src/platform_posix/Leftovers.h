#pragma once

#include <string>
#include <vector>

#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"

namespace vt {

// What atomic writes of processes no longer running left beside their targets when they
// were killed in the middle: their temporaries, and old content moved aside.
class Leftovers {
public:
    // Renames go through `disk`; what is renamed or removed is noted in `names`.
    Leftovers(CaseInsensitiveNames& names, const DiskCalls& disk) : names_(names), disk_(disk) {}

    // Settles the leftovers in `folder` beside the files named in `targets` (beside every
    // file when `targets` is null): a target whose old content was moved aside and is
    // missing gets that content back, and with `removeStale` their other temporaries go. A
    // read-only file, a folder or a link under such a name stays, and so does whatever
    // cannot be renamed or removed.
    void settle(const std::string& folder, const std::vector<std::string>* targets,
                bool removeStale);
    // Settles every leftover in `folder`, as FileSystem::cleanLeftovers, and the old content
    // of files elsewhere that the folder's links lead to.
    void clean(const std::string& folder);

private:
    CaseInsensitiveNames& names_;
    const DiskCalls& disk_;
};

}  // namespace vt
