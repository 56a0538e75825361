#pragma once

#include "session/Session.h"

namespace vt {

// Browse For Maps: the open-file dialog chooses the folder that File1 lists.
class MapBrowse {
public:
    // Points File1 at the chosen map's folder, remembers it as LastOpenedFolder and
    // updates the caption and CurMapFolder. A cancel changes nothing; the current folder
    // is the same afterwards on every way out.
    static void browse(Session& session);
};

}  // namespace vt
