#pragma once

#include <string>

#include "episode_core/Session.h"

namespace vt {

// File1, the map file list of the Maps section, and the window's counting caption.
class MapFolder {
public:
    // Points File1 at a folder with the pattern "*.map" and reads its list again.
    static void pointAt(Session& session, const std::string& folder);
    // UpdateMapsCaption: "Vantrel v1.02   # of Maps Found: " and the number of listed files.
    static void updateCaption(Session& session);
};

}  // namespace vt
