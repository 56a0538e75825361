#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform_posix/WorkFolder.h"

namespace vt {

// Which file a write replaces where its name is a symbolic link: the file at the end of
// the link, except in the tool's own work folder, where the link itself is replaced.
class LinkRule {
public:
    explicit LinkRule(const WorkFolder& workFolder) : workFolder_(workFolder) {}

    // The file `path` leads to: `path` itself unless it is a symbolic link, else the end of
    // the link or of the chain of links, a link's name taken from the link's folder. A link
    // that leads to nothing, or round in a circle, fails.
    static IoResult followLinks(const std::string& path, std::string& file);

    // The file that a write of `named` replaces: the end of its links, except in the folder
    // the work folder's lock holds, where a link is replaced itself and never followed out
    // of the folder.
    IoResult fileToWrite(const std::string& named, std::string& file) const;

private:
    const WorkFolder& workFolder_;
};

}  // namespace vt
