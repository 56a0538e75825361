/*
 * Keeps the 44 map slots in step: each slot's name in mapName and whether that name refers to a
 * staged file in holdsStaged. Entering a staged map also appends its name to mapHolder, and
 * emptying a slot leaves mapHolder alone. The lookups scan slots in index order and return the
 * first match or -1; staged lookups compare names exactly, default lookups ignore case.
 */
#include "model/MapSlots.h"

#include "platform/Text.h"

namespace vt {

std::string MapSlots::label(int slot) {
    // Eleven slots per episode, both counted from 1: slot 13 gives 13/11+1 = 2 and 13%11+1 = 3, so
    // "E2L3:"; slot 43 gives "E4L11:".
    return "E" + std::to_string(slot / 11 + 1) + "L" + std::to_string(slot % 11 + 1) + ":";
}

void MapSlots::enterStaged(int slot, const std::string& name) {
    const auto i = static_cast<std::size_t>(slot);
    mapName.at(i) = name;
    holdsStaged[i] = true;
    // The name is appended on every call, so a name entered twice appears twice in mapHolder.
    mapHolder.push_back(name);
}

void MapSlots::enterDefault(int slot, const std::string& name) {
    const auto i = static_cast<std::size_t>(slot);
    mapName.at(i) = name;
    holdsStaged[i] = false;
}

void MapSlots::empty(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    mapName.at(i).clear();
    holdsStaged[i] = false;
}

bool MapSlots::isMapName(const std::string& name) {
    // The length test comes first, so substr never starts before the name's beginning.
    return name.size() >= 4 && equalsIgnoreCase(name.substr(name.size() - 4), ".map");
}

bool MapSlots::copiedByCreateEpisode(const std::string& name) const {
    // A name without ".map" is copied whatever the slots hold.
    return !isMapName(name) || slotHoldingStaged(name) >= 0;
}

int MapSlots::slotHoldingStaged(const std::string& name) const {
    for (std::size_t i = 0; i < mapName.size(); ++i)
        if (holdsStaged[i] && mapName[i] == name) return static_cast<int>(i);
    return -1;
}

int MapSlots::defaultSlotNamed(const std::string& name, int besides) const {
    for (std::size_t i = 0; i < mapName.size(); ++i)
        if (static_cast<int>(i) != besides && !holdsStaged[i] && !mapName[i].empty() &&
            equalsIgnoreCase(mapName[i], name))
            return static_cast<int>(i);
    return -1;
}

std::string MapSlots::fileAt(int line) const {
    // Out-of-range lines, -1 included, give the empty text instead of throwing.
    if (line < 0 || line >= static_cast<int>(mapFiles.size())) return {};
    return mapFiles[static_cast<std::size_t>(line)];
}

}  // namespace vt
