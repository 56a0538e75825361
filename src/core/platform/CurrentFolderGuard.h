#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace vt {

// Remembers the current folder and returns to it when it goes out of scope, on every
// way out of a command.
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(FileSystem& fs) : fs_(fs), saved_(fs.currentFolder()) {}
    // A folder removed in the meantime cannot be returned to; the current folder then
    // stays where the command left it, and there is no one to tell.
    ~CurrentFolderGuard() {
        if (!saved_.empty()) static_cast<void>(fs_.setCurrentFolder(saved_));
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    FileSystem& fs_;
    std::string saved_;
};

}  // namespace vt
