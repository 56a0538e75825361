#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// What the user is told when a file could not be copied where the tool puts it: the file,
// the folder, the reason as the file layer gives it, and what that leaves of the work.
class CopyFailure {
public:
    // "Vantrel could not copy <file> into <folder>", a line break, the reason, an empty
    // line and the outcome. `folder` is said as it stands: a path, or how the tool calls
    // the folder (see workFolder).
    static std::string text(const std::string& file, const std::string& folder,
                            const std::string& reason, const std::string& outcome);
    // WorkFolder as the text calls it: "its work folder" and the path.
    static std::string workFolder(const Session& session);
};

}  // namespace vt
