#include "model/LevelTable.h"

#include "platform/Text.h"

namespace vt {

void LevelTable::clear() {
    container1.clear();
    container2.clear();
    container3.clear();
    container4.clear();
    container5.clear();
    container6.clear();
}

bool LevelTable::isLevelLine(const std::string& line) {
    return startsWith(line, "definelevelname");
}

void LevelTable::appendLine(const std::string& line) {
    // b[k] is the position of the k-th blank (0-based positions); npos when missing.
    constexpr auto npos = std::string::npos;
    std::string::size_type b[7] = {npos, npos, npos, npos, npos, npos, npos};
    std::string::size_type from = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto at = line.find(' ', from);
        if (at == npos) break;
        b[k] = at;
        from = at + 1;
    }
    // The characters strictly between two blanks; to the end of the line when `to` is missing.
    auto between = [&line](std::string::size_type after, std::string::size_type to) {
        if (after == npos) return std::string();
        const auto start = after + 1;
        if (start > line.size()) return std::string();
        if (to == npos) return line.substr(start);
        return line.substr(start, to - start);
    };

    container1.push_back(b[1] != npos && b[1] + 1 < line.size() ? line.substr(b[1] + 1, 1)
                                                                : std::string());
    std::string level;
    if (b[1] != npos && b[2] != npos) {
        const auto w = b[2] - b[1];
        // The w characters after the level's blank, less the last one when that is a blank;
        // a line that ends sooner gives what it holds, cut to w - 1 characters likewise.
        level = line.substr(b[2] + 1, w);
        if (!level.empty() && level.back() == ' ') level = level.substr(0, w - 1);
    }
    container2.push_back(level);
    // A short line keeps what it has: a field whose closing blank is missing runs to
    // the end of the line, and the fields after it stay empty.
    container3.push_back(between(b[3], b[4]));
    container4.push_back(between(b[4], b[5]));
    container5.push_back(between(b[5], b[6]));
    container6.push_back(between(b[6], npos));
}

void LevelTable::appendFromBytes(const std::string& bytes) {
    for (const auto& line : splitLines(bytes))
        if (isLevelLine(line)) appendLine(line);
}

}  // namespace vt
