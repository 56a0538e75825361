#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// File1, the map file list of the Maps section, and the window's counting caption.
class MapFolder {
public:
    // Points File1 at a folder with the pattern "*.map" and reads its list again.
    static void pointAt(Session& session, const std::string& folder);
    // UpdateMapsCaption: "Vantrel v1.02   # of Maps Found: " and the number of listed files.
    static void updateCaption(Session& session);
    // The map folder at start-up: File1 lists LastOpenedFolder when it exists, else the
    // folder the tool was started in; the caption and CurMapFolder follow either way.
    static void showStartFolder(Session& session);
    // A file in a folder: "/" between them, none added after a root that ends in "/".
    static std::string pathIn(const std::string& folder, const std::string& name);
};

}  // namespace vt
