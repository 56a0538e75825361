/*
 * Reads, writes and queries the protected-name list. The file is a header line followed by one
 * name per line. Names are compared by upper-casing both sides.
 */
#include "model/ProtectedList.h"

#include "platform/Text.h"

namespace vt {

const char* const ProtectedList::kHeader = "VANTREL DELIMITER LIST FILE";

bool ProtectedList::isDeLimited(const std::string& name) const {
    const std::string wanted = toUpper(name);
    for (const auto& entry : entries)
        if (toUpper(entry) == wanted) return true;
    return false;
}

bool ProtectedList::hasHeader(const std::string& bytes) {
    const auto end = bytes.find_first_of("\r\n");
    // With no line break, end is npos and the whole text must equal the header; any extra text on
    // the first line fails the test.
    return bytes.compare(0, end, kHeader) == 0;
}

std::vector<std::string> ProtectedList::parse(const std::string& bytes) {
    std::vector<std::string> out;
    if (!hasHeader(bytes)) return out;
    const auto lines = splitLines(bytes);
    // Starts at 1 to skip the header line.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) out.push_back(lines[i]);
    return out;
}

std::string ProtectedList::serialize(const std::vector<std::string>& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size() + 1);
    lines.emplace_back(kHeader);
    lines.insert(lines.end(), entries.begin(), entries.end());
    // Lines are joined with CR LF.
    return joinLinesCrLf(lines);
}

}  // namespace vt
