#include "platform_posix/TemporaryNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Text.h"
#include "platform_posix/PosixFileCalls.h"

namespace vt {

namespace {

std::string temporaryPrefix(const std::string& target) {
    return "." + target + ".vt-";
}

bool allDigits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool TemporaryNames::read(const std::string& name, Parts& temporary) {
    // The target's own name may hold ".vt-": the last one is the temporary's.
    const auto marker = name.rfind(".vt-");
    if (name.empty() || name[0] != '.' || marker == std::string::npos || marker < 2) return false;
    std::string rest = name.substr(marker + 4);
    temporary.oldContent = endsWith(rest, kOldContent);
    if (temporary.oldContent) rest.resize(rest.size() - std::strlen(kOldContent));
    const auto dash = rest.find('-');
    const std::string pid = rest.substr(0, dash);
    if (!allDigits(pid, 9) || (dash != std::string::npos && !allDigits(rest.substr(dash + 1), 4)))
        return false;
    temporary.target = name.substr(1, marker - 1);
    temporary.owner = static_cast<pid_t>(std::stol(pid));
    return temporary.owner > 0;
}

int TemporaryNames::makeBeside(const std::string& real, const std::string& suffix,
                               const std::vector<std::string>& inUse,
                               const std::function<int(const char* temp)>& make, std::string& temp,
                               IoResult& failure) {
    const std::string folder = posix::folderKey(real);
    const std::string base = temporaryPrefix(fileNamePart(real)) + std::to_string(::getpid());
    for (int n = 1; n <= 1000; ++n) {
        temp = joinPath(folder, (n == 1 ? base : base + "-" + std::to_string(n)) + suffix);
        if (std::find(inUse.begin(), inUse.end(), temp) != inUse.end()) continue;
        struct stat st;
        if (posix::statPath(temp, st) && posix::isReadOnly(st)) {
            failure = IoResult::failure(real + ": a read-only file stands where it is written");
            return -1;
        }
        int made = make(temp.c_str());
        if (made < 0 && errno == EEXIST && ::lstat(temp.c_str(), &st) == 0 &&
            !S_ISDIR(st.st_mode) && ::unlink(temp.c_str()) == 0) {
            names_.noteRemoved(temp);
            made = make(temp.c_str());
        }
        if (made < 0) failure = IoResult::failure(posix::errnoText(real));
        return made;
    }
    failure = IoResult::failure(real + ": no free name for a temporary beside it");
    return -1;
}

int TemporaryNames::openBeside(const std::string& real, unsigned mode,
                               const std::vector<std::string>& inUse, std::string& temp,
                               IoResult& failure) {
    return makeBeside(
        real, "", inUse,
        [mode](const char* name) {
            return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        },
        temp, failure);
}

}  // namespace vt
