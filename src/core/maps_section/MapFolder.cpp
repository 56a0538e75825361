#include "maps_section/MapFolder.h"

namespace vt {

void MapFolder::pointAt(Session& session, const std::string& folder) {
    auto& maps = session.maps;
    maps.mapFolder = folder;
    maps.mapFiles = session.platform.fs.listFiles(folder, "*.map");
    maps.selectedFile = -1;
}

void MapFolder::updateCaption(Session& session) {
    session.maps.caption =
        "Vantrel v1.02   # of Maps Found: " + std::to_string(session.maps.mapFiles.size());
}

}  // namespace vt
