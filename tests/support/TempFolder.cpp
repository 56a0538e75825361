/*
 * Creates a uniquely named folder under TMPDIR, or under /tmp when TMPDIR is unset or empty, and
 * deletes it with everything in it when the object is destroyed, ignoring any errors.
 */
#include "TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vt::test {

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vantrel-test-XXXXXX";
    // mkdtemp fills in the six X's in place, so the pattern must be writable; a failure throws, so
    // no object ever exists without its folder.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Read-only files and folders are removed too.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vt::test
