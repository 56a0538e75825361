/*
 * Byte-string helpers for lines, ASCII case, wildcard names and "/" paths. splitLines and
 * joinLinesCrLf turn file bytes into lines and back, with CR LF on every line. appendLines keeps a
 * foreign file's bytes and reuses its first line end. The case helpers fold only ASCII letters
 * through upperChar.
 */
#include "platform/Text.h"

#include <algorithm>

namespace vt {

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    const auto size = bytes.size();
    std::string::size_type i = 0;
    while (i < size) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes, start, i - start);
            // CR LF is taken as one end: "a\r\nb" gives "a" and "b", while "a\r\r" gives "a" and
            // "".
            if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // Only a trailing part without a line end is added, so "a\n" gives just "a", not a second
    // empty line.
    if (start < size) lines.emplace_back(bytes, start, size - start);
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    std::size_t total = 0;
    // Exact final size: each line plus its two end bytes.
    for (const auto& line : lines) total += line.size() + 2;
    out.reserve(total);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string appendLines(std::string bytes, const std::vector<std::string>& lines) {
    if (lines.empty()) return bytes;
    std::string end = "\r\n";
    const auto first = bytes.find_first_of("\r\n");
    if (first != std::string::npos)
        end = bytes.compare(first, 2, "\r\n") == 0 ? "\r\n" : bytes.substr(first, 1);
    // Puts the unfinished last line on its own line before the additions; empty bytes get nothing.
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') bytes += end;
    for (const auto& line : lines) bytes += line + end;
    return bytes;
}

static char upperChar(char c) {
    // ASCII only: 'a' (0x61) minus 32 is 'A' (0x41).
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

std::string toUpper(std::string text) {
    for (auto& c : text) c = upperChar(c);
    return text;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

bool lessIgnoreCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned so bytes of 0x80 and above sort after ASCII whatever the signedness
        // of char.
        return static_cast<unsigned char>(upperChar(x)) < static_cast<unsigned char>(upperChar(y));
    });
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    // Only spaces are trimmed; tabs stay.
    return text.substr(first, last - first + 1);
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    // Iterative glob with single back-tracking point for "*".
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    // For "ab.c" against "*.c": the star is recorded, '.' fails on 'a' and 'b' and each failure
    // retries one name byte further, then ".c" matches and p reaches the pattern's end.
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || upperChar(pattern[p]) == upperChar(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // "*.*" matches names without a dot too.
    if (p + 2 == pattern.size() && pattern.compare(p, 2, ".*") == 0) return true;
    return p == pattern.size();
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // The root "/" with "a" gives "/a", not "//a".
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string folderAsOnDisk(const std::string& folder) {
    std::string shown;
    shown.reserve(folder.size());
    for (const char c : folder)
        if (c != '/' || shown.empty() || shown.back() != '/') shown += c;
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return shown;
}

std::string parentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // "/x" gives "/", while "x" gives the empty text.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNamePart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A path ending in "/" gives the empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vt
