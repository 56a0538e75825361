/*
 * Lets the user pick a map file in an open-file dialog and lists the folder holding it. The guard
 * puts the current folder back on every way out, and LastOpenedFolder changes only once File1
 * points at a folder that exists.
 */
#include "maps_section/MapBrowse.h"

#include "maps_section/MapFolder.h"
#include "platform/CurrentFolderGuard.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"

namespace vt {

void MapBrowse::browse(Session& session) {
    auto& platform = session.platform;
    CurrentFolderGuard keepFolder(platform.fs);
    OpenFileRequest request;
    request.initialFolder = session.locations.lastOpenedFolder;
    request.fileName = "*.map";
    request.title = "Browsing for Nukem Map Files...";
    request.filter = "*.map";
    const auto choice = chooseFile(platform, request);
    if (!choice) return;

    // The chosen file's folder, where the dialog left the current folder.
    const std::string folder = parentFolder(choice->path);
    if (folder.empty() || !platform.fs.folderExists(folder)) return;
    MapFolder::pointAt(session, folder);
    session.locations.lastOpenedFolder = folder;
}

}  // namespace vt
