#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/WorkFolder.h"

namespace vt {

// Which file a write replaces where its name is a symbolic link: the file at the end of
// the link, except in the tool's own work folder, where the link itself is replaced. A
// link is followed only where it belongs to the user running the tool or to the owner of
// the folder that holds it (the rule the system applies in shared folders that anyone may
// write to, here in every folder), and never to one of the tool's own files.
class LinkRule {
public:
    // Whose links are followed.
    enum class Owners {
        UserOrFolder,  // the user's own, or those of the folder's owner
        Any,           // every link: where nothing is written through them
    };

    explicit LinkRule(const WorkFolder& workFolder) : workFolder_(workFolder) {}

    // The file `path` leads to: `path` itself unless it is a symbolic link, else the end of
    // the link or of the chain of links, a link's name taken from the link's folder. A link
    // that leads to nothing or round in a circle fails, and so does one of another owner than
    // `owners` follows; the reason names the link and where it leads.
    static IoResult followLinks(const std::string& path, std::string& file,
                                Owners owners = Owners::UserOrFolder);

    // The file that a write of `named` replaces: the end of its links, except in the folder
    // the work folder's lock holds, where a link is replaced itself and never followed out
    // of the folder. A link that leads to one of the tool's own files fails.
    IoResult fileToWrite(const std::string& named, std::string& file) const;

    // The tool's own files, as FileSystem::setToolFiles.
    void setToolFiles(const std::string& folder, const std::vector<std::string>& patterns);

private:
    // `file` is one of the tool's own files: in the tool's folder (the same folder, by any
    // path) and of a name that matches one of the patterns.
    bool isToolFile(const std::string& file) const;

    const WorkFolder& workFolder_;
    // The tool's folder as the system knows it (device and inode), and the names it keeps.
    bool toolFolderKnown_ = false;
    dev_t toolDevice_ = 0;
    ino_t toolInode_ = 0;
    std::vector<std::string> toolPatterns_;
};

}  // namespace vt
