#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// File1, the map file list of the Maps section, and the texts the window shows about it.
class MapFolder {
public:
    // Points File1 at a folder with the pattern "*.map" and reads its list again.
    static void pointAt(Session& session, const std::string& folder);
    // The map folder at start-up: File1 lists LastOpenedFolder when it exists, else the
    // folder the tool was started in.
    static void showStartFolder(Session& session);
    // The Maps window's caption: the tool's name and version, "   # of Maps Found: " and the number
    // of listed files once a folder is listed, "Map Section..." before.
    static std::string caption(const Session& session);
    // CurMapFolder's text: LastOpenedFolder once a folder is listed (also when that folder
    // is gone), "Current Folder..." before.
    static std::string folderLabel(const Session& session);
};

}  // namespace vt
