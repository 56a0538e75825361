#pragma once

#include "episode_core/Session.h"

namespace vt {

// Delimiter.VT in AppFolder: the saved protected list.
class DeLimiterFile {
public:
    // LoadDeLimiterList: creates the file with its header when missing; otherwise appends
    // its entries to LimitList when the first line is the header.
    static void load(Session& session);
    // Writes the header and every entry of LimitList.
    static IoResult save(Session& session);
};

}  // namespace vt
