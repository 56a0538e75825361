// USER.CON's level lines, read from arbitrary bytes: one row per level line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/LevelTable.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vt::LevelTable table;
    table.appendFromBytes(std::string(bytes));
    const auto rows = table.rows().size();
    std::size_t levelLines = 0;
    for (const auto& line : vt::splitLines(bytes)) levelLines += vt::LevelTable::isLevelLine(line);
    if (levelLines != rows) std::abort();
    for (std::size_t i = 0; i < rows; ++i)
        if (table.rows()[i].volume.size() > 1 || table.rows()[i].level.size() > size) std::abort();
    return 0;
}
