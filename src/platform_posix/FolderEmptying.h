#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"

namespace vt {

// Empties a folder reached through its descriptor: every entry goes, whatever it is (a
// file, a link as a link, a pipe, a socket, a device node, a subfolder with what it holds),
// each reached through the descriptor of the folder that holds it, never through a link and
// never into another file system. Stops at the first entry that cannot go: a read-only
// file, or a folder where another file system is mounted.
class FolderEmptying {
public:
    // What goes is noted in `names`.
    explicit FolderEmptying(CaseInsensitiveNames& names) : names_(names) {}

    // Empties the folder open as `folder`, named `shown` in reasons.
    IoResult empty(int folder, const std::string& shown);

private:
    // Opens the subfolder `name` of `folder` itself, on the same file system; -1 and the
    // reason when it is anything else.
    int openSubfolder(int folder, const std::string& name, const std::string& shown,
                      IoResult& failure);

    CaseInsensitiveNames& names_;
};

}  // namespace vt
