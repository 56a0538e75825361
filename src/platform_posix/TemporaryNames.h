#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace vt {

// The hidden temporaries beside a target that atomic writes use, named after the target
// and the writing process: ".USER.CON.vt-1234", or ".USER.CON.vt-1234-2" for a second
// one of the same process. Those of a set carry "+" and a tag of the folder that holds the
// set's journal (".USER.CON.vt-1234+0a1b2c3d"), so that a sweep elsewhere knows to leave
// them to it. Where the target's old content waits while the new one takes its place
// (when two names cannot be swapped), the same name ends in ".old":
// ".USER.CON.vt-1234.old". A target whose name is so long that these names would pass the
// folder's limit gives them a short form of its name instead: its first bytes, "~" and a
// number worked out from the whole name.
class TemporaryNames {
public:
    // The ending of a temporary that holds its target's old content.
    static constexpr const char* kOldContent = ".old";

    // What the name of a temporary tells.
    struct Parts {
        std::string target;       // the name it carries: its target's, or the short form
        bool shortForm = false;   // `target` looks like the short form of a long name
        std::string set;          // the tag of its set's journal folder; empty for one file
        bool oldContent = false;  // it holds the target's old content
    };
    // Reads the name of a temporary; false when `name` is none.
    static bool read(const std::string& name, Parts& temporary);
    // The temporary read is one of the file named `name` in the same folder.
    static bool belongsTo(const Parts& temporary, const std::string& name);
    // The tag that the temporaries of a set whose journal lies in `journalFolder` carry: a
    // number worked out from the folder's path as the system resolves it.
    static std::string setTag(const std::string& journalFolder);

    // Opens a new temporary for an atomic write of `real` beside it, under a hidden name
    // that carries this process's id and is not in `inUse`, made afresh (O_EXCL) with
    // `mode`, tagged as a temporary of a set with `set` unless that is empty; its name
    // ending in ".old" is free as well. A name that something holds already
    // is passed over, and nothing is removed to make room; a read-only file under one of
    // them is refused. Gives the descriptor and the temporary's path, or -1 and the failure,
    // which names the target and, where the folder takes no new file, the folder.
    static int openBeside(const std::string& real, unsigned mode,
                          const std::vector<std::string>& inUse, std::string& temp,
                          IoResult& failure, const std::string& set = {});
};

}  // namespace vt
