#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace vt::test {

// Every name in a folder, hidden ones included, in order.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Where the symbolic link `path` leads, as written in it; empty when `path` is no link.
inline std::string linkTarget(const std::string& path) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// Every file of a folder, hidden ones included, by name: its mode and its bytes, and for a
// symbolic link where it leads as well. Two snapshots are equal when the folder holds the
// same files and links under the same names.
inline std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        const std::string link = linkTarget(path);
        if (!link.empty()) files[name] = "link to " + link + ", ";
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            files[name] += "not a file";
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        files[name] += std::to_string(st.st_mode & 07777) + ":" +
                       std::string(std::istreambuf_iterator<char>(in), {});
    }
    ::closedir(dir);
    return files;
}

}  // namespace vt::test
