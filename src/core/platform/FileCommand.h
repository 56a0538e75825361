#pragma once

#include "platform/FileSystem.h"

namespace vt {

// Marks one command for the file layer for the lifetime of the guard, so that folders
// read to match names ignoring case are read once per command.
class FileCommand {
public:
    explicit FileCommand(FileSystem& fs) : fs_(fs) { fs_.beginCommand(); }
    ~FileCommand() { fs_.endCommand(); }
    FileCommand(const FileCommand&) = delete;
    FileCommand& operator=(const FileCommand&) = delete;

private:
    FileSystem& fs_;
};

}  // namespace vt
