#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FolderSnapshot.h"
#include "LocalFileSystemTest.h"

namespace vt::test {
namespace {

// The folder lock against another process: refused while that one runs, free once it is
// killed. A folder that is gone is made again and locked; a file cannot be locked.
TEST_F(LocalFileSystemTest, AFolderLockHoldsAgainstOtherProcessesUntilTheyDie) {
    ASSERT_TRUE(fs.makeFolder(at("work")));
    bool taken = false;
    ChildProcess holder = startWaitingChild(
        [this](const TellParent& tell) {
            LocalFileSystem own;
            std::string why;
            tell(own.lockFolder(at("work"), why) == FolderLock::Taken);
        },
        taken);
    ASSERT_GT(holder.pid(), 0);
    ASSERT_TRUE(taken);
    std::string reason;
    EXPECT_EQ(fs.lockFolder(at("work"), reason), FolderLock::HeldElsewhere);
    holder.kill();
    EXPECT_EQ(fs.lockFolder(at("work"), reason), FolderLock::Taken);
    EXPECT_EQ(fs.lockFolder(at("WORK"), reason), FolderLock::Taken);  // asked again

    EXPECT_EQ(fs.lockFolder(at("gone"), reason), FolderLock::Taken);
    EXPECT_TRUE(fs.folderExists(at("gone")));
    write("file", "x");
    EXPECT_EQ(fs.lockFolder(at("file"), reason), FolderLock::Unavailable);
    EXPECT_NE(reason.find(at("file")), std::string::npos) << reason;
    EXPECT_EQ(fs.lockFolder(at("no/such/folder"), reason), FolderLock::Unavailable);
    // A link is never locked, nor a folder made through it.
    ASSERT_EQ(::symlink(at("gone").c_str(), at("linked").c_str()), 0);
    ASSERT_EQ(::symlink(at("made-through").c_str(), at("dangling").c_str()), 0);
    for (const char* link : {"linked", "dangling"}) {
        SCOPED_TRACE(link);
        reason.clear();
        EXPECT_EQ(fs.lockFolder(at(link), reason), FolderLock::Unavailable);
        EXPECT_EQ(reason, at(link) + ": is a link, not a folder");
    }
    EXPECT_FALSE(fs.exists(at("made-through")));

    // A folder already there is made all the same; a file of that name is no folder.
    EXPECT_TRUE(fs.makeFolder(at("work")));
    EXPECT_FALSE(fs.makeFolder(at("file")));
    EXPECT_EQ(read("file"), "x");
}

// A folder emptied and removed: its files go, hidden ones too, and its links go as links;
// what they point to stays. A subfolder stays and keeps the folder. A name that is a link
// or a file is refused and nothing is touched, wherever the link points.
TEST_F(LocalFileSystemTest, EmptyingAFolderNeverFollowsALink) {
    ::mkdir(at("outside").c_str(), 0777);
    write("outside/KEPT.MAP", "the user's map");
    write("outside/.hidden", "the user's hidden file");
    ::mkdir(at("outside/sub").c_str(), 0777);
    write("outside/sub/deeper.txt", "deeper");
    write("outside.map", "a map beside");
    const auto outside = folderSnapshot(at("outside"));
    const auto sub = folderSnapshot(at("outside/sub"));
    const auto link = [this](const std::string& target, const std::string& name) {
        ASSERT_EQ(::symlink(at(target).c_str(), at(name).c_str()), 0) << name;
    };
    const auto makeWork = [this, &link](bool withSubfolder) {
        ::mkdir(at("work").c_str(), 0777);
        write("work/STAGED.MAP", "staged");
        write("work/.STAGED.MAP.vt-999999", "cut short");
        link("outside.map", "work/TO_A_FILE.MAP");
        link("outside", "work/to_a_folder");
        link("nothing", "work/dangling");
        if (withSubfolder) ::mkdir(at("work/sub").c_str(), 0777);
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string reason;  // empty: the folder goes
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"a folder of its own", [&] { makeWork(false); }, "", {}},
        {"a subfolder in it",
         [&] { makeWork(true); },
         at("work") + ": Directory not empty",
         {"sub"}},
        {"a link to a folder",
         [&] { link("outside", "work"); },
         at("work") + ": is a link, not a folder",
         {}},
        {"a link to a file",
         [&] { link("outside.map", "work"); },
         at("work") + ": is a link, not a folder",
         {}},
        {"a dangling link",
         [&] { link("nothing", "work"); },
         at("work") + ": is a link, not a folder",
         {}},
        {"a file", [&] { write("work", "a file"); }, at("work") + ": is not a folder", {}},
        {"nothing", [] {}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        struct stat before {};
        ::lstat(at("work").c_str(), &before);
        const IoResult removed = fs.emptyAndRemoveFolder(at("WORK"));
        EXPECT_EQ(removed.ok, c.reason.empty());
        EXPECT_EQ(removed.reason, c.reason);
        struct stat after {};
        if (c.reason.empty()) {
            EXPECT_NE(::lstat(at("work").c_str(), &after), 0);
        } else if (S_ISDIR(before.st_mode)) {
            std::vector<std::string> left;
            for (const auto& [name, content] : folderSnapshot(at("work"))) left.push_back(name);
            EXPECT_EQ(left, c.left);
        } else {
            ASSERT_EQ(::lstat(at("work").c_str(), &after), 0);
            EXPECT_TRUE(after.st_ino == before.st_ino && after.st_mode == before.st_mode);
            if (S_ISREG(before.st_mode)) {
                EXPECT_EQ(read("work"), "a file");
            }
        }
        EXPECT_EQ(folderSnapshot(at("outside")), outside);
        EXPECT_EQ(folderSnapshot(at("outside/sub")), sub);
        EXPECT_EQ(read("outside.map"), "a map beside");
        ::unlink(at("work").c_str());
        ::rmdir(at("work/sub").c_str());
        ::rmdir(at("work").c_str());
    }
}

}  // namespace
}  // namespace vt::test
