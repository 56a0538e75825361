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
    // the same number, so that every byte but the controls below 0x20 and 0x7F comes back
    // unchanged from fromUtf8.
    static std::string toUtf8(const std::string& bytes);

    // The bytes for UTF-8 text, as a level title takes them. A character outside the set,
    // a control character below U+0020 or U+007F (a line end in a title would break its
    // line of USER.CON, and tab, escape and delete have no place in one), and a byte that
    // is not part of a well-formed UTF-8 character, become "?".
    static std::string fromUtf8(const std::string& utf8);

    // A control character: the line ends, tab, escape and the others below U+0020, and
    // U+007F. In UTF-8 each is one byte of its own value, never part of another character.
    static bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

    // Upper case over the whole set: the ASCII letters and the accented letters that have
    // a capital in the set (é becomes É, š Š, œ Œ, ž Ž, ÿ Ÿ). ß and µ stay as they are.
    static std::string toUpper(std::string bytes);

    // The same capitals for UTF-8 text, such as a file name shown in a message: each
    // character of the set that toUpper changes becomes its capital; every other
    // character, and every byte that is not part of a well-formed UTF-8 character, is kept.
    static std::string toUpperUtf8(const std::string& utf8);
};

}  // namespace vt
