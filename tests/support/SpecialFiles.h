#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace vt::test {

// A user id that no test runs as.
constexpr uid_t kOtherUser = 54321;

// Gives the file, folder or link (the link itself) to the user `uid`; false where this
// process may not (it does not run as root).
inline bool giveToUser(const std::string& path, uid_t uid = kOtherUser) {
    return ::lchown(path.c_str(), uid, static_cast<gid_t>(-1)) == 0;
}

// Leaves a socket file at `path`, as a program that listened there and ended would.
inline bool makeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Makes a device node at `path` (the system's null device); false where this process may
// not.
inline bool makeDeviceNode(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

}  // namespace vt::test
