/*
 * Reads the help text line by line. `current` points at the section collecting text lines: the
 * contents, a topic in the map, or none after a bad topic header.
 */
#include "model/HelpFile.h"

#include "platform/Text.h"

namespace vt {

HelpFile HelpFile::parse(const std::string& bytes) {
    HelpFile file;
    Topic* current = nullptr;
    for (const auto& line : splitLines(bytes)) {
        if (startsWith(line, "#")) continue;
        if (startsWith(line, "[contents]")) {
            file.contents_ = Topic{trimBlanks(line.substr(10)), {}};
            current = &file.contents_;
            continue;
        }
        if (startsWith(line, "[topic ")) {
            const auto close = line.find(']');
            // For "[topic 12] Intro", close is 9 and the number is "12"; a header without ']'
            // gives an empty number and is refused.
            const std::string number = line.substr(7, close == std::string::npos ? 0 : close - 7);
            std::uint32_t context = 0;
            // At most nine digits, so 999999999 still fits in 32 bits. A repeated number replaces
            // the earlier topic.
            bool valid = !number.empty() && number.size() <= 9;
            for (char c : number) {
                if (c < '0' || c > '9')
                    valid = false;
                else
                    context = context * 10 + static_cast<std::uint32_t>(c - '0');
            }
            if (valid) {
                current = &file.topics_[context];
                *current = Topic{trimBlanks(line.substr(close + 1)), {}};
            } else {
                current = nullptr;
            }
            continue;
        }
        if (current) {
            if (!current->text.empty()) current->text += "\n";
            current->text += line;
        }
    }
    // Only topic texts are trimmed; the contents text stays as it was joined.
    for (auto& entry : file.topics_) entry.second.text = trimBlanks(entry.second.text);
    return file;
}

const HelpFile::Topic* HelpFile::topic(std::uint32_t context) const {
    const auto it = topics_.find(context);
    return it == topics_.end() ? nullptr : &it->second;
}

}  // namespace vt
