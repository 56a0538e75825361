#pragma once

#include "session/Session.h"

namespace vt {

// Delimiter.VT in AppFolder: the saved protected list.
class DeLimiterFile {
public:
    static const char* const kFileName;  // "Delimiter.VT"

    // Creates the file with its header when missing; otherwise appends
    // its entries to LimitList when the first line is the header. A file that can't be
    // created or read, and one whose first line is not the header (left as it is), is
    // reported and the list stays as it is; the tool goes on.
    static void load(Session& session);
    // Writes the header and every entry of LimitList through a temporary, so a failed
    // save leaves the previous file whole. The caller reports a failure.
    static IoResult save(Session& session);
};

}  // namespace vt
