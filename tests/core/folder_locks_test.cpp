#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "FolderSnapshot.h"
#include "FolderWriter.h"
#include "LocalFileSystemTest.h"

namespace vt::test {
namespace {

// A write in a folder that another program writes in waits for it, and goes on once it
// has finished (it wrote "done" before it let go).
TEST_F(LocalFileSystemTest, AWriteWaitsForAnotherWriterInTheFolder) {
    write("USER.CON", "old");
    fs.writerPatience = std::chrono::seconds(20);
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "a set" : "one file");
        ::unlink(at("done").c_str());
        bool locked = false;
        ChildProcess writer = writerIn(temp.path(), locked, 300);
        ASSERT_TRUE(locked);
        std::size_t failed = 0;
        const std::string bytes = batched ? "new set" : "new file";
        ASSERT_TRUE(batched ? fs.replaceFiles({{at("USER.CON"), "", bytes}}, failed)
                            : fs.writeFileAtomic(at("USER.CON"), bytes));
        EXPECT_EQ(read("USER.CON"), bytes);
        EXPECT_EQ(read("done"), "");
        EXPECT_EQ(writer.waitForEnd(), 0);
    }
}

// Where the other writer does not finish, the write gives up after a while, says that
// another program writes in that folder, and changes nothing anywhere.
TEST_F(LocalFileSystemTest, AWriteGivesUpOnAFolderThatStaysBusy) {
    ASSERT_EQ(::mkdir(at("busy").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir(at("free").c_str(), 0777), 0);
    write("busy/USER.CON", "old con");
    write("free/A.MAP", "old map");
    const auto before = folderSnapshot(temp.path());
    const auto beforeBusy = folderSnapshot(at("busy"));
    const auto beforeFree = folderSnapshot(at("free"));
    bool locked = false;
    ChildProcess writer = writerIn(at("busy"), locked);
    ASSERT_TRUE(locked);
    fs.writerPatience = std::chrono::milliseconds(200);
    const std::string reason =
        at("busy") + ": another program is writing in this folder and has not finished";

    EXPECT_EQ(fs.writeFileAtomic(at("busy/USER.CON"), "new con").reason, reason);
    std::size_t failed = 99;
    SetLeft left = SetLeft::ForTheNextStart;
    EXPECT_EQ(fs.replaceFiles({{at("free/A.MAP"), "", "new map"}, {at("busy/USER.CON"), "", "new"}},
                              failed, left)
                  .reason,
              reason);
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(left, SetLeft::AsItWas);
    EXPECT_EQ(folderSnapshot(temp.path()), before);
    EXPECT_EQ(folderSnapshot(at("busy")), beforeBusy);
    EXPECT_EQ(folderSnapshot(at("free")), beforeFree);
}

}  // namespace
}  // namespace vt::test
