#include "maps_section/MapEntries.h"

#include "maps_section/MapFolder.h"
#include "maps_section/TitlePrompt.h"
#include "platform/BusyGuard.h"
#include "platform/Text.h"

namespace vt {

void MapEntries::addMapEntry(Session& session) {
    auto& maps = session.maps;
    const std::string file = maps.selectedFileName();
    if (!maps.insertEnabled || file.empty() || maps.nextSlot >= session.slotLimit()) return;
    auto& platform = session.platform;
    BusyGuard busy(platform.ui, Window::Maps);

    // Stage the map first: a map that cannot be staged is not entered at all, so the
    // slots, NewMaps and MapHolder stay as they were.
    if (!stageMap(session, maps.mapFolder, file)) return;

    const int i = maps.nextSlot;
    const auto row = static_cast<std::size_t>(i);
    maps.mapName[row] = file;
    maps.mapHolder.push_back(file);
    maps.newMaps.push_back(MapSlots::label(i) + " " + session.levelTable.rows[row].title);

    std::string proposal = session.levelTable.rows[row].title;
    if (maps.useMapName) proposal = toUpper(file.substr(0, file.size() < 4 ? 0 : file.size() - 4));
    session.pendingTitle.clear();
    if (maps.promptRename) session.pendingTitle = TitlePrompt::ask(session, proposal);
    TitlePrompt::applyRule(session, i);
    advance(session);
}

bool MapEntries::stageMap(Session& session, const std::string& folder, const std::string& file) {
    if (equalsIgnoreCase(folder, session.workFolder)) return true;
    auto& platform = session.platform;
    const std::string source = MapFolder::pathIn(folder, file);
    const IoResult copied = platform.fs.copyFile(source, joinPath(session.workFolder, file));
    if (copied) return true;
    platform.ui.messageBox("Vantrel could not copy " + source + " into its work folder " +
                               session.workFolder + "\r" + copied.reason +
                               "\r\rThe map was not added to your episode.",
                           session.pickMessageTitle());
    return false;
}

void MapEntries::insertDefaultEntry(Session& session) {
    auto& maps = session.maps;
    if (maps.nextSlot >= session.slotLimit()) return;
    const int i = maps.nextSlot;
    const auto row = static_cast<std::size_t>(i);
    const LevelRow& level = session.levelTable.rows[row];
    maps.mapName[row] = level.map;
    maps.newMaps.push_back(MapSlots::label(i) + " " + level.title);
    advance(session);
}

void MapEntries::insertAllDefaults(Session& session) {
    BusyGuard busy(session.platform.ui, Window::Maps);
    fillDefaults(session);
}

void MapEntries::fillDefaults(Session& session) {
    const auto last = static_cast<std::size_t>(lastSlotToFill(session));
    while (session.maps.mapName[last].empty() && session.maps.nextSlot < session.slotLimit())
        insertDefaultEntry(session);
}

void MapEntries::undoLastEntry(Session& session) {
    auto& maps = session.maps;
    if (maps.newMaps.empty() || maps.nextSlot <= 0) return;
    maps.insertEnabled = true;
    maps.nextSlot -= 1;
    maps.mapName[static_cast<std::size_t>(maps.nextSlot)].clear();
    maps.newMaps.pop_back();
    // A selected line that goes leaves no line selected.
    if (maps.selectedTitle >= static_cast<int>(maps.newMaps.size())) maps.selectedTitle = -1;
}

void MapEntries::undoAllEntries(Session& session) {
    BusyGuard busy(session.platform.ui, Window::Maps);
    // Every filled slot goes, also one whose default map name is empty.
    while (!session.maps.newMaps.empty() && session.maps.nextSlot > 0) undoLastEntry(session);
}

void MapEntries::togglePromptRename(Session& session) {
    session.maps.promptRename = !session.maps.promptRename;
}

void MapEntries::toggleUseMapName(Session& session) {
    session.maps.useMapName = !session.maps.useMapName;
}

int MapEntries::lastSlotToFill(const Session& session) {
    return session.gameVersion == 3 ? 32 : 43;
}

void MapEntries::advance(Session& session) {
    session.maps.nextSlot += 1;
    if (session.maps.nextSlot >= session.slotLimit()) session.maps.insertEnabled = false;
}

}  // namespace vt
