#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace vt {

// The calls that write files, make written data durable and put files in place: the
// system's own unless a caller puts others in their place (to watch the order in which
// they come, or to fail one as a disk or a file system would).
struct DiskCalls {
    // Writes up to `size` bytes at the file's position, as write.
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    // Gives the file its mode, as fchmod.
    std::function<int(int fd, mode_t mode)> chmod;
    std::function<int(int fd)> syncFile;        // one file's data, as fsync
    std::function<int(int fd)> syncFileSystem;  // the file system a file lies on, as syncfs
    // Renames `from` to `to`, as renameat2 with `flags` (RENAME_EXCHANGE swaps the two).
    std::function<int(const char* from, const char* to, unsigned flags)> rename;
    // Gives the file `from` a second name `to`, as link.
    std::function<int(const char* from, const char* to)> link;

    static DiskCalls system();
};

}  // namespace vt
