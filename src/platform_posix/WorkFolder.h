#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "platform_posix/CaseInsensitiveNames.h"
#include "platform_posix/DiskCalls.h"
#include "platform_posix/FolderEmptying.h"

namespace vt {

// The tool's own work folder: a folder of the user's own that only the user may enter,
// locked for this process with an advisory lock (flock) on the folder's own descriptor,
// opened without following a link and kept open until this object goes. Every file in it is
// reached through that descriptor, never through a link: a folder put under its name later,
// or a link put in place of one of its files, is never followed. At the end it is emptied
// through the descriptor, and its name removed while it still names that folder.
class WorkFolder {
public:
    // Folders are made through `files` and looked up through `names`.
    WorkFolder(FileSystem& files, CaseInsensitiveNames& names)
        : files_(files), names_(names), emptying_(names) {}
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    // Gives up the folder lock this object holds.
    ~WorkFolder();

    // Locks the folder, as FileSystem::lockFolder; a new lock gives up the one held before.
    FolderLock lock(const std::string& path, std::string& reason);

    // The descriptor of the locked folder, which holds its lock, or -1. Its files are reached
    // relative to it; it is locked already, and a second lock of it would be refused.
    int descriptor() const { return lockedFolder_; }
    // `folder` names the locked folder: its path as the lock was asked for or as it was found
    // then, compared as text and never looked up, so that a folder that took that name later
    // is not taken for it.
    bool isLockedFolder(const std::string& folder) const;
    // A file of the locked folder: its name there, and its path for messages.
    struct Entry {
        std::string name;
        std::string shown;
    };
    // `path` names a file of the locked folder: its folder part names the folder, as
    // isLockedFolder tells. `entry` is then the file, its name found ignoring case through
    // the descriptor.
    bool holds(const std::string& path, Entry& entry) const;

    // Writes the file `name` of the locked folder whole, as FileSystem::writeFileAtomic: a
    // temporary made afresh in the folder, written and flushed (through `disk`), is renamed
    // over it, both relative to the descriptor. A link of that name is replaced, never
    // followed; a folder or a read-only file of that name is refused.
    IoResult write(const Entry& file, const std::string& bytes, const DiskCalls& disk);

    // Empties and removes the folder, as FileSystem::emptyAndRemoveFolder.
    IoResult emptyAndRemove(const std::string& path);

private:
    FileSystem& files_;
    CaseInsensitiveNames& names_;
    FolderEmptying emptying_;
    // The descriptor that holds the folder lock, or -1.
    int lockedFolder_ = -1;
    // The folder's path as the lock was asked for, and as it was found on disk then.
    std::string askedPath_;
    std::string lockedPath_;
};

}  // namespace vt
