#pragma once

#include <string>
#include <vector>

namespace vt {

// Splits the bytes of a text file into lines. A line ends at CR, CR LF or LF; the line
// end is not part of the line. A last line without a line end still counts; an empty
// file has no line.
std::vector<std::string> splitLines(const std::string& bytes);

// Joins lines into file bytes; every line, the last one included, ends with CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// Appends lines to the bytes of a text file that belongs to someone else: its bytes stay
// as they are, line ends included, and each added line ends with the line end that the
// file uses first (CR LF when it has none). A last line without a line end gets that one
// before the first added line.
std::string appendLines(std::string bytes, const std::vector<std::string>& lines);

// Upper case of the ASCII letters; other bytes are kept. The comparisons of keys and file
// names ignore case with it, as the file layer does; a name shown in capitals takes
// Windows1252::toUpperUtf8.
std::string toUpper(std::string text);
bool equalsIgnoreCase(const std::string& a, const std::string& b);
bool lessIgnoreCase(const std::string& a, const std::string& b);

// True when `text` begins with `prefix`, exactly, over the prefix's whole length.
bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);

// Blanks removed at both ends.
std::string trimBlanks(const std::string& text);

// "*" and "?" wildcard match, ignoring case.
bool matchesPattern(const std::string& name, const std::string& pattern);

// A folder and a file name joined by one "/": a folder that already ends in "/" (the
// root) gets no second one.
std::string joinPath(const std::string& folder, const std::string& name);
// A folder named as it stands on disk, with one "/" between names: runs of "/" become one
// and a "/" at the end goes, but for the root's.
std::string folderAsOnDisk(const std::string& folder);
// The folder part of a path (without the last "/"; "/" for a file at the root).
std::string parentFolder(const std::string& path);
// The name after the last "/".
std::string fileNamePart(const std::string& path);

}  // namespace vt
