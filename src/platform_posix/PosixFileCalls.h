#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform_posix/DiskCalls.h"

namespace vt::posix {

// Small helpers around the system's file calls, shared by the parts of the file layer.

// The path and the reason errno gives, as "path: No such file or directory".
std::string errnoText(const std::string& path);

bool statPath(const std::string& path, struct stat& st);

// Nobody may write to the file: no write bit at all.
bool isReadOnly(const struct stat& st);

// Two entries the system described are one file or folder.
bool sameEntry(const struct stat& a, const struct stat& b);

// The two names are one file or folder, neither followed if it is a link.
bool sameFile(const std::string& a, const std::string& b);

// The folder of a path as resolve() names it, "." for a bare name.
std::string folderKey(const std::string& path);

// The names in `folder`, in the order the folder lists them; false when it cannot be read.
bool readNames(const std::string& folder, std::vector<std::string>& names);
// The same, of the folder open as `folder` (its position is left as it was).
bool readNames(int folder, std::vector<std::string>& names);

// What an entry that is no plain file is, in words: "a link", "a folder", "a pipe"...
std::string kindOf(const struct stat& st);

// Reads up to `count` bytes into `out`, from the descriptor's position or, when `offset`
// is not negative, from there; interrupted reads are taken again. Gives the bytes read
// before the end of the file, or -1 with errno set.
ssize_t fill(int fd, char* out, std::size_t count, off_t offset);

// Writes the whole of `bytes` through `disk`; interrupted writes are taken again.
IoResult writeAll(const DiskCalls& disk, int fd, const std::string& bytes);
// Finishes the new temporary of a single write on `fd`: writes `bytes`, gives it `mode` where
// one is given (as giveMode), flushes it to the disk and closes it, whatever fails.
IoResult finishTemporary(const DiskCalls& disk, int fd, const std::string& bytes,
                         std::optional<mode_t> mode);
// Why the temporary of a write of `target` could not be made in `folder`, from errno: a
// folder that takes no new file is named, as the file itself may well be writable.
IoResult temporaryNotMade(const std::string& folder, const std::string& target);

// Gives a new file the mode of the file it replaces. A file system that keeps no modes (FAT
// or exFAT through FUSE) says so with ENOSYS, ENOTSUP or EPERM: the file keeps the mode it
// was given, and that is no failure.
IoResult giveMode(const DiskCalls& disk, int fd, mode_t mode);

// Makes the names in `folder` durable (a sync of the folder itself); whatever fails is
// left, as every file there is whole either way.
void syncFolder(const DiskCalls& disk, const std::string& folder);
// Syncs each of the folders once, however often it is named.
void syncFolders(const DiskCalls& disk, std::vector<std::string> folders);

// The mode a new file for `real` takes: the old file's, or 0644 for a new one. Fails for a
// folder and for a read-only file.
IoResult modeForReplacing(const std::string& real, mode_t& mode);

}  // namespace vt::posix
