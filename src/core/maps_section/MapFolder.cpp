#include "maps_section/MapFolder.h"

#include "model/ToolVersion.h"
#include "platform/Text.h"

namespace vt {

void MapFolder::pointAt(Session& session, const std::string& folder) {
    auto& maps = session.maps;
    maps.mapFolder = folder;
    maps.mapFiles = session.platform.fs.listFiles(folder, "*.map");
}

std::string MapFolder::caption(const Session& session) {
    if (session.maps.mapFolder.empty()) return "Map Section...";
    return std::string(kToolNameAndVersion) +
           "   # of Maps Found: " + std::to_string(session.maps.mapFiles.size());
}

std::string MapFolder::folderLabel(const Session& session) {
    if (session.maps.mapFolder.empty()) return "Current Folder...";
    return session.locations.lastOpenedFolder;
}

void MapFolder::showStartFolder(Session& session) {
    const std::string& last = session.locations.lastOpenedFolder;
    // File1 keeps the folder it was loaded on (the start-up folder) unless the last
    // opened folder is still there.
    if (session.platform.fs.exists(last))
        pointAt(session, last);
    else if (session.maps.mapFolder.empty())
        pointAt(session, session.appFolder);
}

}  // namespace vt
