#include "model/LevelTable.h"

#include <cstring>

#include "platform/LineCursor.h"

namespace vt {

namespace {

constexpr char kLevelWord[] = "definelevelname";
constexpr std::size_t kLevelWordLength = sizeof kLevelWord - 1;

}  // namespace

bool LevelTable::isLevelLine(std::string_view line) {
    return line.size() >= kLevelWordLength &&
           std::memcmp(line.data(), kLevelWord, kLevelWordLength) == 0;
}

void LevelTable::appendLine(std::string_view line) {
    // b[k] is the position of the k-th blank (0-based positions); npos when missing.
    constexpr auto npos = std::string_view::npos;
    std::size_t b[7] = {npos, npos, npos, npos, npos, npos, npos};
    std::size_t from = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto at = line.find(' ', from);
        if (at == npos) break;
        b[k] = at;
        from = at + 1;
    }
    // The characters strictly between two blanks; to the end of the line when `to` is
    // missing. A short line keeps what it has: a field whose closing blank is missing runs
    // to the end of the line, and the fields after it stay empty.
    auto between = [line](std::size_t after, std::size_t to) {
        if (after == npos || after + 1 > line.size()) return std::string_view();
        return line.substr(after + 1, to == npos ? npos : to - after - 1);
    };

    std::string_view level;
    if (b[1] != npos && b[2] != npos) {
        const auto w = b[2] - b[1];
        // The w characters after the level's blank, less the last one when that is a blank;
        // a line that ends sooner gives what it holds, cut to w - 1 characters likewise.
        level = line.substr(b[2] + 1, w);
        if (!level.empty() && level.back() == ' ') level = level.substr(0, w - 1);
    }
    const std::string_view volume =
        b[1] != npos && b[1] + 1 < line.size() ? line.substr(b[1] + 1, 1) : std::string_view();
    rows.push_back({std::string(volume), std::string(level), std::string(between(b[3], b[4])),
                    std::string(between(b[4], b[5])), std::string(between(b[5], b[6])),
                    std::string(between(b[6], npos))});
}

void LevelTable::appendFromBytes(std::string_view bytes) {
    // Level lines are found without walking every line: the 'v' of the word is searched,
    // and a hit counts when the word stands there at the start of a line (the start of the
    // bytes, or just after a CR or an LF, which is where every line begins).
    constexpr std::size_t kV = 8;  // "definelevelname"[8] == 'v'
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    if (rows.capacity() < rows.size() + 64) rows.reserve(rows.size() + 64);  // a game's 44 levels
    std::size_t from = 0;
    while (from + kLevelWordLength <= size) {
        const void* hit = std::memchr(data + from + kV, 'v', size - from - kV);
        if (!hit) break;
        const std::size_t start =
            static_cast<std::size_t>(static_cast<const char*>(hit) - data) - kV;
        if (start + kLevelWordLength > size) break;
        if (std::memcmp(data + start, kLevelWord, kLevelWordLength) != 0 ||
            (start > 0 && data[start - 1] != '\r' && data[start - 1] != '\n')) {
            from = start + 1;
            continue;
        }
        const std::size_t end = LineCursor::lineEndFrom(bytes, start + kLevelWordLength);
        appendLine(bytes.substr(start, end - start));
        from = end;
    }
}

}  // namespace vt
