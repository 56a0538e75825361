#pragma once

#include <string>
#include <string_view>

namespace vt {

// One level of the level table, split from its `definelevelname` line. The main menu's
// hidden lists Container1 to Container6 held these fields, one list each, in this order.
struct LevelRow {
    LevelRow() = default;
    LevelRow(std::string_view volume, std::string_view level, std::string_view map,
             std::string_view parTime, std::string_view designersTime, std::string_view title)
        : volume(volume),
          level(level),
          map(map),
          parTime(parTime),
          designersTime(designersTime),
          title(title) {}

    std::string volume;         // first character of the volume token
    std::string level;          // level token, one or two characters
    std::string map;            // default map file
    std::string parTime;        // par time
    std::string designersTime;  // designers' time
    std::string title;          // the rest of the line; the only field changed after loading
};

}  // namespace vt
