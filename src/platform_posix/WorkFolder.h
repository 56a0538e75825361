#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"

namespace vt {

// The tool's own work folder: locked for this process with an advisory lock (flock) on
// the folder's own descriptor, opened without following a link and kept open until this
// object goes; and emptied and removed at the end, everything in it reached through the
// folder's own descriptor, opened without following a link.
class WorkFolder {
public:
    // Folders are made through `files` and looked up through `names`.
    WorkFolder(FileSystem& files, CaseInsensitiveNames& names) : files_(files), names_(names) {}
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    // Gives up the folder lock this object holds.
    ~WorkFolder();

    // Locks the folder, as FileSystem::lockFolder; a new lock gives up the one held before.
    FolderLock lock(const std::string& path, std::string& reason);
    // `folder` is the folder this object locks.
    bool isLocked(const std::string& folder) const;
    // Empties and removes the folder, as FileSystem::emptyAndRemoveFolder.
    IoResult emptyAndRemove(const std::string& path);

private:
    FileSystem& files_;
    CaseInsensitiveNames& names_;
    // The descriptor that holds the folder lock, or -1.
    int lockedFolder_ = -1;
};

}  // namespace vt
