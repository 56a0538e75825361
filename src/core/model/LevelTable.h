#pragma once

#include <string>
#include <vector>

namespace vt {

// The levels of USER.CON: one row per `definelevelname` line, in file order, as six
// parallel text columns. Rows are positional: row i belongs to slot i.
class LevelTable {
public:
    std::vector<std::string> container1;  // volume (first character of the token)
    std::vector<std::string> container2;  // level, one or two characters
    std::vector<std::string> container3;  // default map file
    std::vector<std::string> container4;  // par time
    std::vector<std::string> container5;  // designers' time
    std::vector<std::string> container6;  // title, the rest of the line

    int rowCount() const { return static_cast<int>(container6.size()); }
    void clear();

    // True when the line is a level line: its first 15 characters are "definelevelname".
    static bool isLevelLine(const std::string& line);
    // Appends the row of one level line. Fields that a short line does not reach are
    // empty, so every row keeps six entries.
    void appendLine(const std::string& line);
    // Appends a row for every level line of the file's bytes.
    void appendFromBytes(const std::string& bytes);
};

}  // namespace vt
