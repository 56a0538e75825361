#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/LevelRow.h"

namespace vt {

// The levels of USER.CON: one row per `definelevelname` line, in file order. Rows are
// positional: row i belongs to slot i.
// The rows are views of texts the table keeps (the file's bytes as read, lines given one by
// one, titles set later). The texts never change and are shared by copies of the table, so
// copying a table copies no text, and a row taken from a table stays valid while any table
// holding its text lives.
class LevelTable {
public:
    const std::vector<LevelRow>& rows() const { return rows_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Drops the rows and the texts.
    void clear();

    // True when the line is a level line: its first 15 characters are "definelevelname".
    static bool isLevelLine(std::string_view line);
    // Appends the row of one level line, given without its line end. Fields that a short line does
    // not reach are empty, so every row has all six fields. The line is copied.
    void appendLine(std::string_view line);
    // Appends a row for every level line of the file's bytes, which the table keeps.
    void appendFromBytes(std::string&& bytes);
    // Gives row `row` a new title; the other fields and the other rows, also those of copies
    // of the table, keep theirs.
    void setTitle(std::size_t row, std::string title);

private:
    // Keeps a text for the rows and gives a view of it where it is kept.
    std::string_view keep(std::string&& text);
    // Appends the row of the line that begins `bytes` (up to its first CR or LF), whose
    // blanks are sought from `from` on; gives the length of the line.
    std::size_t appendFirstLine(std::string_view bytes, std::size_t from);

    std::vector<LevelRow> rows_;
    std::vector<std::shared_ptr<const std::string>> texts_;
};

}  // namespace vt
