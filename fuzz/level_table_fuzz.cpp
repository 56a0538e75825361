// USER.CON's level lines, read from arbitrary bytes: every row keeps six entries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/LevelTable.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vt::LevelTable table;
    table.appendFromBytes(bytes);
    const auto rows = table.container6.size();
    if (table.container1.size() != rows || table.container2.size() != rows ||
        table.container3.size() != rows || table.container4.size() != rows ||
        table.container5.size() != rows)
        std::abort();
    std::size_t levelLines = 0;
    for (const auto& line : vt::splitLines(bytes)) levelLines += vt::LevelTable::isLevelLine(line);
    if (levelLines != rows) std::abort();
    for (std::size_t i = 0; i < rows; ++i)
        if (table.container1[i].size() > 1 || table.container2[i].size() > size) std::abort();
    return 0;
}
