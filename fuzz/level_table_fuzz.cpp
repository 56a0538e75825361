// USER.CON's level lines, read from arbitrary bytes: one row per level line, each with the
// fields the game reads, whichever way the reader takes through the line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/LevelTable.h"
#include "platform/Text.h"

namespace {

// The fields of a level line read byte by byte: six runs of blanks after the word, the
// fields between them, the title to the end of the line.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    constexpr auto npos = std::string_view::npos;
    std::size_t first[7], last[7];
    std::fill(first, first + 7, npos);
    std::fill(last, last + 7, npos);
    int runs = 0;
    for (std::size_t i = 15; i < line.size() && runs < 6; ++i) {
        if (line[i] != ' ') continue;
        first[++runs] = i;
        while (i + 1 < line.size() && line[i + 1] == ' ') ++i;
        last[runs] = i;
    }
    auto between = [&line](std::size_t after, std::size_t to) {
        if (after == npos) return std::string_view();
        return line.substr(after + 1, (to == npos ? line.size() : to) - after - 1);
    };
    std::string_view level;
    if (last[2] != npos) {
        const std::size_t w = first[2] - last[1];
        std::size_t length = std::min(w, line.size() - last[2] - 1);
        if (length > 0 && line[last[2] + length] == ' ') length = std::min(length, w - 1);
        level = line.substr(last[2] + 1, length);
    }
    return {last[1] != npos && last[1] + 1 < line.size() ? line.substr(last[1] + 1, 1)
                                                        : std::string_view(),
            level,
            between(last[3], first[4]),
            between(last[4], first[5]),
            between(last[5], first[6]),
            between(last[6], npos)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vt::LevelTable table;
    table.appendFromBytes(std::string(bytes));
    std::size_t row = 0;
    for (const auto& line : vt::splitLines(bytes)) {
        if (!vt::LevelTable::isLevelLine(line)) continue;
        if (row >= table.rows().size()) std::abort();
        const vt::LevelRow& read = table.rows()[row++];
        const std::vector<std::string_view> fields = {read.volume, read.level,
                                                      read.map, read.parTime, read.designersTime,
                                                      read.title};
        if (fields != fieldsOf(line)) std::abort();
    }
    if (row != table.rows().size()) std::abort();
    return 0;
}
