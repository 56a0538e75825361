#pragma once

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixtures.h"
#include "TempFolder.h"
#include "platform_posix/LocalFileSystem.h"

namespace vt::test {

// The machine's own file layer on a fresh folder, with the folder's names at hand.
class LocalFileSystemTest : public ::testing::Test {
protected:
    // Every name in the folder, hidden ones included.
    std::vector<std::string> allNames() const {
        std::vector<std::string> names;
        DIR* dir = ::opendir(temp.path().c_str());
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }
    std::string at(const std::string& name) const { return temp.path() + "/" + name; }
    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(fixtures::writeBytes(at(name), bytes));
    }
    std::string read(const std::string& name) {
        std::string bytes;
        EXPECT_TRUE(fs.readFile(at(name), bytes)) << name;
        return bytes;
    }
    TempFolder temp;
    LocalFileSystem fs;
};

}  // namespace vt::test
