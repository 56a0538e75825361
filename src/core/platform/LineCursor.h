#pragma once

#include <cstddef>
#include <string_view>

namespace vt {

// Walks the lines of a text file's bytes without copying them. A line ends at CR, CR LF
// or LF; the line end is not part of the line. A last line without a line end still
// counts; empty bytes have no line.
class LineCursor {
public:
    explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}

    // The next line; false when no line is left.
    bool next(std::string_view& line);
    // Where the line just read begins, and where the line after it begins.
    std::size_t lineStart() const { return start_; }
    std::size_t nextStart() const { return pos_; }
    // The line just read ended in CR LF.
    bool endsInCrLf() const { return crLf_; }

    // Goes on from `lineStart`, which must be where a line begins.
    void skipTo(std::size_t lineStart) { pos_ = lineStart; }

    // The first CR or LF at or after `from`, or the size of the bytes.
    static std::size_t lineEndFrom(std::string_view bytes, std::size_t from);

private:
    std::string_view bytes_;
    std::size_t start_ = 0;
    std::size_t pos_ = 0;
    bool crLf_ = false;
};

}  // namespace vt
