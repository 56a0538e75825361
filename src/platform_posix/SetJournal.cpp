/*
 * Turns a list of entries into length-prefixed journal text and parses it back strictly. read
 * accepts only text that matches what text writes, byte for byte: canonical numbers, every field
 * whole, nothing after "end\n". It also makes and recognises journal file names.
 */
#include "platform_posix/SetJournal.h"

#include <cstring>
#include <tuple>

namespace vt {

namespace {

constexpr const char* kHeader = "Vantrel set journal 1\n";
constexpr const char* kEnd = "end\n";
// A longer field (a path is shorter than PATH_MAX) was not written by Vantrel.
constexpr std::size_t kLongestField = 65536;

// "abc" becomes "3:abc\n"; an empty field becomes "0:\n", the 3-byte minimum that read counts on.
void putField(std::string& text, const std::string& field) {
    text += std::to_string(field.size());
    text += ':';
    text += field;
    text += '\n';
}

// A number as text writes it: decimal digits, no sign, no leading zero, within 64 bits.
bool readNumber(const std::string& digits, std::uint64_t& value) {
    // 20 digits is the length of UINT64_MAX. "" and "007" are refused.
    if (digits.empty() || digits.size() > 20 || (digits.size() > 1 && digits[0] == '0'))
        return false;
    value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // The bound is checked before multiplying. With value 1844674407370955161, digit 5 still
        // fits (giving UINT64_MAX), but digit 6 exceeds (UINT64_MAX-6)/10 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Reads the text up to `stop` at `at`, moving past the stop.
bool readUntil(const std::string& text, std::size_t& at, char stop, std::string& part) {
    const auto end = text.find(stop, at);
    // More than 20 bytes before the stop cannot be a number read accepts. On failure `at` is left
    // unchanged.
    if (end == std::string::npos || end - at > 20) return false;
    part = text.substr(at, end - at);
    at = end + 1;
    return true;
}

bool readField(const std::string& text, std::size_t& at, std::string& field) {
    std::string digits;
    std::uint64_t length = 0;
    // The length is checked against the bytes left before any index is used, and one more byte
    // must remain for the '\n'. These subtractions cannot wrap, because readUntil leaves `at`
    // within the text.
    if (!readUntil(text, at, ':', digits) || !readNumber(digits, length) ||
        length > kLongestField || length > text.size() - at || text.size() - at - length < 1 ||
        text[at + length] != '\n')
        return false;
    field = text.substr(at, length);
    at += length + 1;
    return true;
}

bool readNumberField(const std::string& text, std::size_t& at, std::uint64_t& value) {
    std::string field;
    // A numeric field must both frame correctly and hold canonical digits.
    return readField(text, at, field) && readNumber(field, value);
}

}  // namespace

bool SetJournal::Entry::operator==(const Entry& other) const {
    // Equality covers all nine members, in the journal's field order.
    return std::tie(target, temporary, oldContent, displaced, linkFrom, linkTo, hadOld, device,
                    inode) == std::tie(other.target, other.temporary, other.oldContent,
                                       other.displaced, other.linkFrom, other.linkTo, other.hadOld,
                                       other.device, other.inode);
}

std::string SetJournal::text(const std::vector<Entry>& entries) {
    std::string text = kHeader;
    // The count is a bare decimal line, not a length-prefixed field.
    text += std::to_string(entries.size()) + "\n";
    for (const Entry& entry : entries) {
        for (const std::string* path : {&entry.target, &entry.temporary, &entry.oldContent,
                                        &entry.displaced, &entry.linkFrom, &entry.linkTo})
            putField(text, *path);
        putField(text, entry.hadOld ? "1" : "0");
        putField(text, std::to_string(entry.device));
        putField(text, std::to_string(entry.inode));
    }
    return text + kEnd;
}

bool SetJournal::read(const std::string& text, std::vector<Entry>& entries) {
    // On failure `entries` may keep the entries that were partly read.
    entries.clear();
    const std::size_t header = std::strlen(kHeader);
    if (text.compare(0, header, kHeader) != 0) return false;
    std::size_t at = header;
    std::string digits;
    std::uint64_t count = 0;
    if (!readUntil(text, at, '\n', digits) || !readNumber(digits, count)) return false;
    // Each file takes at least nine fields of three bytes.
    if (count > (text.size() - at) / 27) return false;
    entries.resize(static_cast<std::size_t>(count));
    for (Entry& entry : entries) {
        std::uint64_t hadOld = 0;
        for (std::string* path : {&entry.target, &entry.temporary, &entry.oldContent,
                                  &entry.displaced, &entry.linkFrom, &entry.linkTo})
            if (!readField(text, at, *path)) return false;
        if (!readNumberField(text, at, hadOld) || hadOld > 1 ||
            !readNumberField(text, at, entry.device) || !readNumberField(text, at, entry.inode))
            return false;
        entry.hadOld = hadOld == 1;
    }
    // What is left must be exactly "end\n"; any trailing byte rejects the text.
    return text.compare(at, std::string::npos, kEnd) == 0;
}

std::string SetJournal::name(int n) {
    // n = 3 gives ".Vantrel.vt-set-3"; 0 and negative numbers give the bare name.
    return n <= 1 ? kName : std::string(kName) + "-" + std::to_string(n);
}

bool SetJournal::isJournalName(const std::string& name) {
    const std::string first = kName;
    if (name == first) return true;
    if (name.compare(0, first.size() + 1, first + "-") != 0) return false;
    const std::string number = name.substr(first.size() + 1);
    // The suffix must be 1 to 4 digits with no leading zero, which matches what name(n) produces
    // up to 9999.
    return !number.empty() && number.size() <= 4 && number[0] != '0' &&
           number.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace vt
