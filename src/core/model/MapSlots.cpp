#include "model/MapSlots.h"

namespace vt {

std::string MapSlots::label(int slot) {
    return "E" + std::to_string(slot / 11 + 1) + "L" + std::to_string(slot % 11 + 1) + ":";
}

std::string MapSlots::fileAt(int line) const {
    if (line < 0 || line >= static_cast<int>(mapFiles.size())) return {};
    return mapFiles[static_cast<std::size_t>(line)];
}

}  // namespace vt
