#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"

namespace vt {

// The hidden temporaries beside a target that atomic writes use, named after the target
// and the writing process: ".USER.CON.vt-1234", or ".USER.CON.vt-1234-2" for a second
// one of the same process. One that holds the target's old content while the new one
// takes its place ends in ".old": ".USER.CON.vt-1234.old".
class TemporaryNames {
public:
    // The ending of a temporary that holds its target's old content.
    static constexpr const char* kOldContent = ".old";

    // What the name of a temporary tells.
    struct Parts {
        std::string target;       // the file it belongs to, in the same folder
        pid_t owner = 0;          // the process that made it
        bool oldContent = false;  // it holds the target's old content
    };
    // Reads the name of a temporary; false when `name` is none.
    static bool read(const std::string& name, Parts& temporary);

    // A file that goes to make room for a temporary is noted in `names`.
    explicit TemporaryNames(CaseInsensitiveNames& names) : names_(names) {}

    // Makes a temporary beside `real` through `make`, which gives a descriptor (or 0 when
    // it opens none) or -1 with errno: under a hidden name that carries this process's id,
    // ends in `suffix` and is not in `inUse`. `make` must make the name afresh, so that
    // nothing goes through a name that something else holds; a file already under that name
    // was left by a process of this id that never ended, and goes first. Gives what `make`
    // gave and the temporary's path, or -1 and the failure.
    int makeBeside(const std::string& real, const std::string& suffix,
                   const std::vector<std::string>& inUse,
                   const std::function<int(const char* temp)>& make, std::string& temp,
                   IoResult& failure);
    // Opens a new temporary of an atomic write of `real` beside it, as makeBeside.
    int openBeside(const std::string& real, unsigned mode, const std::vector<std::string>& inUse,
                   std::string& temp, IoResult& failure);

private:
    CaseInsensitiveNames& names_;
};

}  // namespace vt
