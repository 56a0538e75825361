#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace vt {

// Remembers the current folder and returns to it when it goes out of scope, on every
// way out of a command.
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(FileSystem& fs) : fs_(fs), saved_(fs.currentFolder()) {}
    ~CurrentFolderGuard() {
        if (!saved_.empty()) fs_.setCurrentFolder(saved_);
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    FileSystem& fs_;
    std::string saved_;
};

}  // namespace vt
