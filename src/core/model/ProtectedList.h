#pragma once

#include <string>
#include <vector>

namespace vt {

// The user's list of protected file names (the DeLimiter list), LimitList in memory.
class ProtectedList {
public:
    static const char* const kHeader;  // "VANTREL DELIMITER LIST FILE"

    std::vector<std::string> entries;

    // True when `name`, upper-cased, equals an entry, upper-cased, as a whole.
    bool isDeLimited(const std::string& name) const;

    // True when the first line of a Delimiter.VT file's bytes is the header exactly.
    static bool hasHeader(const std::string& bytes);
    // The entries of a Delimiter.VT file's bytes: nothing unless the first line is the
    // header exactly; empty lines after it are skipped.
    static std::vector<std::string> parse(const std::string& bytes);
    // The file's bytes for the given entries: the header, then one line per entry.
    static std::string serialize(const std::vector<std::string>& entries);
};

}  // namespace vt
