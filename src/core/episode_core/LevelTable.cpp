#include "episode_core/LevelTable.h"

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

    LevelRow& row = rows.emplace_back();
    if (b[1] != npos && b[1] + 1 < line.size()) row.volume.assign(line.substr(b[1] + 1, 1));
    if (b[1] != npos && b[2] != npos) {
        const auto w = b[2] - b[1];
        // The w characters after the level's blank, less the last one when that is a blank;
        // a line that ends sooner gives what it holds, cut to w - 1 characters likewise.
        std::string_view level = line.substr(b[2] + 1, w);
        if (!level.empty() && level.back() == ' ') level = level.substr(0, w - 1);
        row.level.assign(level);
    }
    row.map.assign(between(b[3], b[4]));
    row.parTime.assign(between(b[4], b[5]));
    row.designersTime.assign(between(b[5], b[6]));
    row.title.assign(between(b[6], npos));
}

void LevelTable::appendFromBytes(std::string_view bytes) {
    LineCursor cursor(bytes);
    std::string_view line;
    while (cursor.next(line))
        if (isLevelLine(line)) appendLine(line);
}

}  // namespace vt
