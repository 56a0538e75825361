#pragma once

#include <string>

namespace vt {

// The single-byte character set of the game's text files (USER.CON and its level
// titles): one byte per character. The tool keeps such text as these bytes and turns it
// into UTF-8 only where it meets the user.
class Windows1252 {
public:
    // UTF-8 text for the bytes. Every byte has its character; the five bytes that the set
    // leaves unused (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of
    // the same number, so that any bytes come back unchanged from fromUtf8.
    static std::string toUtf8(const std::string& bytes);

    // The bytes for UTF-8 text. A character outside the set, and a byte that is not part
    // of a well-formed UTF-8 character, becomes "?".
    static std::string fromUtf8(const std::string& utf8);

    // Upper case over the whole set: the ASCII letters and the accented letters that have
    // a capital in the set (é becomes É, š Š, œ Œ, ž Ž, ÿ Ÿ). ß and µ stay as they are.
    static std::string toUpper(std::string bytes);
};

}  // namespace vt
