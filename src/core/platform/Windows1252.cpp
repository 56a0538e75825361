/*
 * Converts between the game's single-byte text and UTF-8. characterOf and byteOf map a byte to its
 * character and back through the table for 0x80 to 0x9F; appendUtf8 and readUtf8 encode and
 * strictly decode UTF-8. upperOf gives the capital within the set, and the public methods combine
 * these per byte or per decoded character.
 */
#include "platform/Windows1252.h"

namespace vt {

namespace {

// The characters of the bytes 0x80 to 0x9F; the other bytes are their own code point.
constexpr char32_t kFrom80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t characterOf(unsigned char byte) {
    // Every other byte, ASCII and 0xA0 to 0xFF, is the code point of the same value.
    return byte >= 0x80 && byte < 0xA0 ? kFrom80To9F[byte - 0x80] : char32_t{byte};
}

// Writes only the one- to three-byte forms, so c must be below U+10000. U+00E9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The byte of a character, or '?' when the set has none.
char byteOf(char32_t c) {
    // Every remaining character is searched among the 32 table entries; a hit gives 0x80 plus its
    // index.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (unsigned i = 0; i < 32; ++i)
        if (kFrom80To9F[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Reads one well-formed UTF-8 character at `at`, moving past it; false (and `at`
// unmoved) for a byte that does not begin one.
bool readUtf8(const std::string& text, std::size_t& at, char32_t& c) {
    // The caller keeps at below the text's size.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        ++at;
        return true;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4, least = 0x10000, c = lead & 0x07;
    } else {
        return false;
    }
    // A sequence cut short by the end of the text is rejected before any continuation byte is
    // read.
    if (text.size() - at < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (0xE0 0x80 0x80 decodes to 0, below 0x800), surrogates and values
    // past U+10FFFF.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    at += length;
    return true;
}

// The capital of a character of the set, or the character itself when the set has none.
char32_t upperOf(char32_t c) {
    // Latin-1 small letters from 0xE0 sit 0x20 above their capitals: 0xE9 gives 0xC9. 0xF7 is a
    // sign, not a letter.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    // These capitals sit one below their small letters: U+0161 gives U+0160.
    if (c == 0x0161 || c == 0x0153 || c == 0x017E) return c - 1;  // š œ ž
    if (c == 0x00FF) return 0x0178;                               // ÿ
    return c;
}

}  // namespace

std::string Windows1252::toUtf8(const std::string& bytes) {
    std::string out;
    // Each byte becomes one to three bytes, so this is only a starting size.
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) appendUtf8(out, characterOf(static_cast<unsigned char>(byte)));
    return out;
}

std::string Windows1252::fromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        if (readUtf8(utf8, at, c)) {
            out.push_back(isControl(c) ? '?' : byteOf(c));
        } else {
            // A malformed byte costs one "?" and decoding resumes at the next byte.
            out.push_back('?');
            ++at;
        }
    }
    return out;
}

std::string Windows1252::toUpper(std::string bytes) {
    for (auto& byte : bytes) {
        const char32_t c = characterOf(static_cast<unsigned char>(byte));
        const char32_t upper = upperOf(c);
        // Only changed bytes are rewritten; every other byte is kept as it is.
        if (upper != c) byte = byteOf(upper);
    }
    return bytes;
}

std::string Windows1252::toUpperUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::size_t start = at;
        char32_t c = 0;
        if (!readUtf8(utf8, at, c)) {
            // A byte that starts no well-formed character is copied unchanged.
            out.push_back(utf8[at++]);
            continue;
        }
        const char32_t upper = upperOf(c);
        if (upper != c)
            appendUtf8(out, upper);
        else
            out.append(utf8, start, at - start);
    }
    return out;
}

}  // namespace vt
