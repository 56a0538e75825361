#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vt::test {

// The level lines of a USER.CON as the game's script compiler reads them, written apart
// from the tool's own reader so that a test can check what the game makes of a file the
// tool wrote. After "definelevelname" come five fields, each after a run of blanks; the
// title begins after the blanks that follow the fifth and runs byte by byte up to the LF
// that ends the line, so the CR of a CR LF line is read with it. When the count of a
// title's bytes reaches 32, the game reports "Level name exceeds character size limit of
// 32" and refuses the whole file.
struct GameLevelName {
    std::size_t line = 0;  // counted from 1
    std::string title;     // as the game keeps it: up to its 31st byte, a CR included
    bool refused = false;  // the game's error for this line
};

inline std::vector<GameLevelName> gameLevelNames(const std::string& bytes) {
    static const std::string keyword = "definelevelname";
    constexpr std::size_t kLimit = 32;
    std::vector<GameLevelName> names;
    std::size_t line = 1;
    for (std::size_t start = 0; start < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        if (bytes.compare(start, keyword.size(), keyword) == 0) {
            std::size_t at = start + keyword.size();
            for (int field = 0; field < 5; ++field) {
                while (at < end && bytes[at] == ' ') ++at;
                while (at < end && bytes[at] != ' ') ++at;
            }
            while (at < end && bytes[at] == ' ') ++at;
            GameLevelName name;
            name.line = line;
            for (; at < end; ++at) {
                if (name.title.size() + 1 >= kLimit) {
                    name.refused = true;
                    break;
                }
                name.title += bytes[at];
            }
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

}  // namespace vt::test
