#include "platform_posix/TemporaryNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

constexpr const char* kMarker = ".vt-";
// The bytes of a long name that its short form keeps.
constexpr std::size_t kShortFormKept = 64;
// The hexadecimal digits of the tag that names a set's journal folder.
constexpr std::size_t kSetTagDigits = 8;
// The most temporaries of one target that one process makes beside it.
constexpr int kMostPerTarget = 1000;

bool allDigits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

// The hash of a text (FNV-1a), the same in every process, in `digits` hexadecimal digits.
std::string hashDigits(const std::string& text, std::size_t digits) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char shown[17];
    std::snprintf(shown, sizeof shown, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(shown + 16 - digits);
}

bool allHexDigits(const std::string& text, std::size_t count) {
    return text.size() == count && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The short form of a long name: its first bytes (never part of a character), "~" and 16
// hexadecimal digits of a hash of the whole name.
std::string shortForm(const std::string& name) {
    std::size_t kept = std::min(name.size(), kShortFormKept);
    while (kept > 0 && kept < name.size() &&
           (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    return name.substr(0, kept) + "~" + hashDigits(name, 16);
}

// The longest name a file of `folder` may have, in bytes.
std::size_t nameLimit(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

}  // namespace

bool TemporaryNames::read(const std::string& name, Parts& temporary) {
    // The target's own name may hold ".vt-": the last one is the temporary's.
    const auto marker = name.rfind(kMarker);
    if (name.empty() || name[0] != '.' || marker == std::string::npos || marker < 2) return false;
    std::string rest = name.substr(marker + std::strlen(kMarker));
    temporary.oldContent = endsWith(rest, kOldContent);
    if (temporary.oldContent) rest.resize(rest.size() - std::strlen(kOldContent));
    temporary.set.clear();
    if (const auto plus = rest.find('+'); plus != std::string::npos) {
        temporary.set = rest.substr(plus + 1);
        if (!allHexDigits(temporary.set, kSetTagDigits)) return false;
        rest.resize(plus);
    }
    const auto dash = rest.find('-');
    const std::string pid = rest.substr(0, dash);
    if (!allDigits(pid, 9) || pid.find_first_not_of('0') == std::string::npos ||
        (dash != std::string::npos && !allDigits(rest.substr(dash + 1), 4)))
        return false;
    temporary.target = name.substr(1, marker - 1);
    const auto tilde = temporary.target.rfind('~');
    temporary.shortForm = tilde != std::string::npos && tilde <= kShortFormKept &&
                          allHexDigits(temporary.target.substr(tilde + 1), 16);
    return true;
}

std::string TemporaryNames::setTag(const std::string& journalFolder) {
    char real[PATH_MAX];
    const bool found = ::realpath(journalFolder.empty() ? "." : journalFolder.c_str(), real);
    return hashDigits(found ? real : journalFolder, kSetTagDigits);
}

bool TemporaryNames::belongsTo(const Parts& temporary, const std::string& name) {
    return temporary.target == name || temporary.target == shortForm(name);
}

int TemporaryNames::openBeside(const std::string& real, unsigned mode,
                               const std::vector<std::string>& inUse, std::string& temp,
                               IoResult& failure, const std::string& set) {
    const std::string folder = posix::folderKey(real);
    const std::string pid = std::to_string(::getpid());
    const std::string ending = set.empty() ? "" : "+" + set;
    const std::string longest =
        std::string(kMarker) + pid + "-" + std::to_string(kMostPerTarget) + ending + kOldContent;
    std::string name = fileNamePart(real);
    if (1 + name.size() + longest.size() > nameLimit(folder)) name = shortForm(name);
    const std::string base = "." + name + kMarker + pid;
    for (int n = 1; n <= kMostPerTarget; ++n) {
        temp = joinPath(folder, (n == 1 ? base : base + "-" + std::to_string(n)) + ending);
        if (std::find(inUse.begin(), inUse.end(), temp) != inUse.end()) continue;
        struct stat st;
        bool taken = false;
        for (const std::string& path : {temp, temp + kOldContent}) {
            if (posix::statPath(path, st) && posix::isReadOnly(st)) {
                failure = IoResult::failure(real + ": a read-only file stands where it is written");
                return -1;
            }
            taken = taken || ::lstat(path.c_str(), &st) == 0;
        }
        if (taken) continue;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        if (fd >= 0) return fd;
        if (errno == EEXIST) continue;
        failure = posix::temporaryNotMade(folder, real);
        return -1;
    }
    failure = IoResult::failure(real + ": no free name for a temporary beside it");
    return -1;
}

}  // namespace vt
