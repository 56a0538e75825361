#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace vt::test {

// Every file of a folder, hidden ones included, by name: its mode and its bytes. Two
// snapshots are equal when the folder holds the same files under the same names.
inline std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        struct stat st;
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            files[name] = "not a file";
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        files[name] = std::to_string(st.st_mode & 07777) + ":" +
                      std::string(std::istreambuf_iterator<char>(in), {});
    }
    ::closedir(dir);
    return files;
}

}  // namespace vt::test
