#include "maps_section/MapEntries.h"

namespace vt {

void MapEntries::insertDefaultEntry(Session& session) {
    auto& maps = session.maps;
    if (maps.nextSlot >= session.slotLimit()) return;
    const int i = maps.nextSlot;
    const auto row = static_cast<std::size_t>(i);
    maps.mapName[row] = session.levelTable.container3[row];
    maps.newMaps.push_back(MapSlots::label(i) + " " + session.levelTable.container6[row]);
    maps.nextSlot = i + 1;
    if (maps.nextSlot >= session.slotLimit()) maps.insertEnabled = false;
}

int MapEntries::lastSlotToFill(const Session& session) { return session.gameVersion == 3 ? 32 : 43; }

}  // namespace vt
