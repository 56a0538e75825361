/*
 * Gives each test a fresh temporary folder and a LocalFileSystem on it, with helpers that place
 * bytes there and read them back through that layer.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixtures.h"
#include "TempFolder.h"
#include "platform_posix/LocalFileSystem.h"

namespace vt::test {

// The machine's own file layer on a fresh folder.
class LocalFileSystemTest : public ::testing::Test {
protected:
    std::string at(const std::string& name) const { return temp.path() + "/" + name; }
    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(fixtures::writeBytes(at(name), bytes));
    }
    std::string read(const std::string& name) {
        std::string bytes;
        // A failed read records a failure naming the file but goes on, returning the bytes as
        // readFile left them.
        EXPECT_TRUE(fs.readFile(at(name), bytes)) << name;
        return bytes;
    }
    TempFolder temp;
    LocalFileSystem fs;
};

}  // namespace vt::test
