#pragma once

#include <string_view>

namespace vt {

// One level of the level table, split from its `definelevelname` line. The main menu's
// hidden lists Container1 to Container6 held these fields, one list each, in this order.
// The fields are views of texts that the level table holding the row keeps: a row stays
// valid as long as a table holding its text lives (a copy of the table will do).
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

    std::string_view volume;         // first character of the volume token
    std::string_view level;          // level token, one or two characters
    std::string_view map;            // default map file
    std::string_view parTime;        // par time
    std::string_view designersTime;  // designers' time
    std::string_view title;          // the rest of the line; the only field changed after loading
};

}  // namespace vt
