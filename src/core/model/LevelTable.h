#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/LevelRow.h"

namespace vt {

// The levels of USER.CON: one row per `definelevelname` line, in file order. Rows are
// positional: row i belongs to slot i.
class LevelTable {
public:
    std::vector<LevelRow> rows;

    int rowCount() const { return static_cast<int>(rows.size()); }
    void clear() { rows.clear(); }

    // True when the line is a level line: its first 15 characters are "definelevelname".
    static bool isLevelLine(std::string_view line);
    // Appends the row of one level line, given without its line end. Fields that a short line does
    // not reach are empty, so every row has all six fields.
    void appendLine(std::string_view line);
    // Appends a row for every level line of the file's bytes.
    void appendFromBytes(std::string_view bytes);

private:
    // Appends the row of the line that begins `bytes` (up to its first CR or LF), whose
    // blanks are sought from `from` on; gives the length of the line.
    std::size_t appendFirstLine(std::string_view bytes, std::size_t from);
};

}  // namespace vt
