#pragma once

#include "platform/FileSystem.h"

namespace vt {

// The machine's own file system. A name that is not found as written is looked up
// again in its folder ignoring case, so "user.con" finds USER.CON. A file that nobody
// may write to is read-only: it is neither overwritten nor deleted, whoever runs the
// tool (root included).
class LocalFileSystem : public FileSystem {
public:
    // The path of the file or folder on disk that `path` names ignoring case; where no
    // such entry exists the missing part is kept as written.
    static std::string resolve(const std::string& path);

    bool fileExists(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    int attributes(const std::string& path) override;
    std::int64_t fileLength(const std::string& path) override;
    IoResult readFile(const std::string& path, std::string& bytes) override;
    IoResult readAt(const std::string& path, std::int64_t offset, std::size_t count,
                    std::string& bytes) override;
    IoResult writeFileAtomic(const std::string& path, const std::string& bytes,
                             const std::string& tempName = {}) override;
    IoResult copyFile(const std::string& from, const std::string& to) override;
    IoResult removeFile(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder, const std::string& pattern,
                                       bool withHidden = false) override;
    IoResult removeMatching(const std::string& folder, const std::string& pattern,
                            bool withHidden = false) override;
    IoResult makeFolder(const std::string& path) override;
    IoResult removeFolder(const std::string& path) override;
    std::string currentFolder() override;
    IoResult setCurrentFolder(const std::string& path) override;
};

}  // namespace vt
