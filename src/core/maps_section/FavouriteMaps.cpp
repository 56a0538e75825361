#include "maps_section/FavouriteMaps.h"

#include "maps_section/MapEntries.h"
#include "maps_section/TitlePrompt.h"
#include "platform/BusyGuard.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"

namespace vt {

bool FavouriteMaps::isFavouriteLine(const std::string& line) {
    return MapSlots::isMapName(line);
}

void FavouriteMaps::insertFavorites(Session& session) {
    auto& platform = session.platform;
    BusyGuard busy(platform.ui, Window::Maps);
    const std::string ini = session.torvaneIniPath();
    std::string bytes;
    const IoResult read = platform.fs.readFile(ini, bytes);
    if (!read) {
        platform.ui.messageBox(
            "Vantrel could not read the favourite maps from " + ini + "\r" + read.reason,
            session.pickMessageTitle());
        return;
    }
    // The file is read to its end; lines past the slot limit are passed over quietly.
    for (const std::string& line : splitLines(bytes)) {
        if (session.maps.nextSlot >= session.slotLimit() || !isFavouriteLine(line)) continue;
        if (!MapEntries::nameFitsLevelLine(session, line) || !locate(session, line)) continue;
        insert(session, line);
    }
}

bool FavouriteMaps::locate(Session& session, const std::string& path) {
    while (!session.platform.fs.fileExists(path)) {
        const Answer answer = session.platform.ui.messageBox(
            path +
                " was not found in it's original folder.  If it is on a removable disk, then "
                "insert the disk now, and choose RETRY.  Otherwise select CANCEL to move on...",
            session.pickMessageTitle(), Buttons::RetryCancel, Answer::Retry);
        if (answer != Answer::Retry) return false;
    }
    return true;
}

bool FavouriteMaps::insert(Session& session, const std::string& path) {
    std::string name = fileNamePart(path);  // SplitPath
    // A line without a folder names a file in the current folder.
    const std::string folder = parentFolder(path);
    if (!MapEntries::stageMap(session,
                              folder.empty() ? session.platform.fs.currentFolder() : folder, name))
        return false;
    auto& maps = session.maps;
    const int i = maps.nextSlot;
    const auto row = static_cast<std::size_t>(i);
    maps.enterStaged(i, name);
    // The title is the file name in the game's character set, case and extension kept, cut
    // to the longest title the game takes.
    const std::string title = TitlePrompt::cut(Windows1252::fromUtf8(name));
    maps.newMaps.push_back(MapSlots::label(i) + " " + title);
    session.levelTable.setTitle(row, title);
    MapEntries::advance(session);
    return true;
}

}  // namespace vt
