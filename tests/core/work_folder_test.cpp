#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FolderSnapshot.h"
#include "LocalFileSystemTest.h"
#include "SpecialFiles.h"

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

    // A folder is made for its owner alone; one already there is made all the same; a file
    // of that name is no folder.
    ASSERT_TRUE(fs.makeFolder(at("made")));
    struct stat made;
    ASSERT_EQ(::stat(at("made").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700u);
    EXPECT_TRUE(fs.makeFolder(at("work")));
    EXPECT_FALSE(fs.makeFolder(at("file")));
    EXPECT_EQ(read("file"), "x");
}

// A folder emptied and removed: every entry goes, whatever it is (hidden files, pipes,
// sockets, device nodes, subfolders with what they hold), links as links; what they point
// to stays. A read-only file, in the folder or deeper, stops it there. A name that is a link
// or a file is refused and nothing is touched, wherever the link points.
TEST_F(LocalFileSystemTest, EmptyingAFolderRemovesEveryEntryAndNeverFollowsALink) {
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
    const auto makeWork = [this, &link] {
        ::mkdir(at("work").c_str(), 0777);
        write("work/STAGED.MAP", "staged");
        write("work/.STAGED.MAP.vt-999999", "cut short");
        link("outside.map", "work/TO_A_FILE.MAP");
        link("outside", "work/to_a_folder");
        link("nothing", "work/dangling");
    };
    const auto readOnly = [this](const std::string& name) {
        write(name, "read-only");
        ASSERT_EQ(::chmod(at(name).c_str(), 0444), 0);
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string reason;  // empty: the folder goes
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"a folder of its own", [&] { makeWork(); }, "", {}},
        {"every kind of entry",
         [&] {
             makeWork();
             ASSERT_EQ(::mkfifo(at("work/pipe.mid").c_str(), 0666), 0);
             ASSERT_TRUE(makeSocketFile(at("work/socket")));
             makeDeviceNode(at("work/device"));  // where this process may
             ::mkdir(at("work/sub").c_str(), 0777);
             ::mkdir(at("work/sub/deeper").c_str(), 0777);
             write("work/sub/deeper/INNER.MAP", "inner");
             link("outside", "work/sub/deeper/to_a_folder");
             ASSERT_EQ(::mkfifo(at("work/sub/pipe").c_str(), 0666), 0);
         },
         "",
         {}},
        {"a read-only file",
         [&] {
             makeWork();
             readOnly("work/M.MAP");
         },
         at("work/M.MAP") + ": the file is read-only",
         {"M.MAP", "STAGED.MAP", "TO_A_FILE.MAP", "to_a_folder"}},
        {"a read-only file in a subfolder",
         [&] {
             makeWork();
             ::mkdir(at("work/sub").c_str(), 0777);
             readOnly("work/sub/R.MAP");
         },
         at("work/sub/R.MAP") + ": the file is read-only",
         {"TO_A_FILE.MAP", "sub", "to_a_folder"}},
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
        std::filesystem::remove_all(at("work"));
    }
}

// A folder where another file system is mounted, in the folder or deeper, is never
// emptied: neither one of its own (a memory file system) nor the user's folder mounted
// there a second time (a bind mount). The emptying stops there and says so. Mounts take a
// mount namespace of the test's own, in a child process, and so root.
TEST_F(LocalFileSystemTest, EmptyingNeverCrossesIntoAnotherFileSystem) {
    ::mkdir(at("outside").c_str(), 0777);
    write("outside/KEPT.MAP", "the user's map");
    const auto outside = folderSnapshot(at("outside"));
    for (const bool bind : {false, true}) {
        SCOPED_TRACE(bind ? "the user's folder mounted again" : "a memory file system");
        ::mkdir(at("work").c_str(), 0777);
        ::mkdir(at("work/sub").c_str(), 0777);
        ::mkdir(at("work/sub/mounted").c_str(), 0777);
        write("work/A.MAP", "staged");
        bool mounted = false;
        std::string reason;
        ChildProcess child = startTellingChild(
            [&](const TellParent& tell) {
                if (::unshare(CLONE_NEWNS) != 0 ||
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    (bind ? ::mount(at("outside").c_str(), at("work/sub/mounted").c_str(), nullptr,
                                    MS_BIND, nullptr)
                          : ::mount("none", at("work/sub/mounted").c_str(), "tmpfs", 0, nullptr)) !=
                        0) {
                    tell(false);
                    return 0;
                }
                tell(true);
                if (!bind) write("work/sub/mounted/ON_IT.MAP", "on the memory file system");
                LocalFileSystem own;
                const IoResult removed = own.emptyAndRemoveFolder(at("work"));
                const bool kept = namesIn(at("work/sub/mounted")) ==
                                  std::vector<std::string>{bind ? "KEPT.MAP" : "ON_IT.MAP"};
                return !removed &&
                               removed.reason == at("work/sub/mounted") +
                                                     ": another file system is mounted there" &&
                               kept
                           ? 0
                           : 1;
            },
            mounted);
        if (!mounted) GTEST_SKIP() << "mounting a file system takes root";
        EXPECT_EQ(child.waitForEnd(), 0);
        EXPECT_EQ(namesIn(at("work")), std::vector<std::string>{"sub"});
        EXPECT_EQ(folderSnapshot(at("outside")), outside);
        std::filesystem::remove_all(at("work"));
    }
}

// Once locked, the work folder is reached through its lock alone: with the folder renamed
// away and a folder of the user's or a link to one put under its name, every read, write,
// query, listing and removal of a file named in it goes to the folder locked, and the
// emptying empties that one and leaves what took the name, saying so.
TEST_F(LocalFileSystemTest, TheLockedFolderIsReachedThroughTheLockAlone) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link put under its name" : "a folder put under its name");
        std::filesystem::remove_all(at("VTTemp"));
        std::filesystem::remove_all(at("moved"));
        std::filesystem::remove_all(at("mine"));
        LocalFileSystem own;
        std::string reason;
        ASSERT_EQ(own.lockFolder(at("VTTemp"), reason), FolderLock::Taken);
        write("VTTemp/STAGED.MAP", "staged");
        write("VTTemp/GONE.MAP", "staged, then removed");
        ASSERT_EQ(::rename(at("VTTemp").c_str(), at("moved").c_str()), 0);
        ::mkdir(at("mine").c_str(), 0777);
        for (const char* name : {"STAGED.MAP", "GONE.MAP", "NEW.MAP", "COPIED.MAP"})
            write(std::string("mine/") + name, "the user's own");
        if (link)
            ASSERT_EQ(::symlink(at("mine").c_str(), at("VTTemp").c_str()), 0);
        else
            ASSERT_EQ(::rename(at("mine").c_str(), at("VTTemp").c_str()), 0);
        const std::string mine = link ? at("mine") : at("VTTemp");
        const auto theirs = folderSnapshot(mine);

        std::string bytes;
        ASSERT_TRUE(own.readFile(at("VTTemp/staged.map"), bytes));
        EXPECT_EQ(bytes, "staged");
        ASSERT_TRUE(own.readAt(at("VTTemp/STAGED.MAP"), 1, 3, bytes));
        EXPECT_EQ(bytes, "tag");
        EXPECT_EQ(own.fileLength(at("VTTemp/STAGED.MAP")), 6);
        EXPECT_TRUE(own.writeFileAtomic(at("VTTemp/NEW.MAP"), "new"));
        EXPECT_TRUE(own.copyFile(at("VTTemp/STAGED.MAP"), at("VTTemp/COPIED.MAP")));
        EXPECT_TRUE(own.removeFile(at("VTTemp/GONE.MAP")));
        EXPECT_FALSE(own.fileExists(at("VTTemp/GONE.MAP")));
        EXPECT_EQ(own.listFiles(at("VTTemp"), "*.map"),
                  (std::vector<std::string>{"COPIED.MAP", "NEW.MAP", "STAGED.MAP"}));
        EXPECT_EQ(folderSnapshot(at("moved")),
                  (std::map<std::string, std::string>{{"COPIED.MAP", "384:staged"},
                                                      {"NEW.MAP", "384:new"},
                                                      {"STAGED.MAP", "420:staged"}}));

        const IoResult removed = own.emptyAndRemoveFolder(at("VTTemp"));
        EXPECT_FALSE(removed);
        EXPECT_EQ(removed.reason,
                  at("VTTemp") + (link ? ": is a link, not a folder"
                                       : ": another folder has taken the name of the one "
                                         "Vantrel used, and is left as it is"));
        EXPECT_EQ(namesIn(at("moved")), std::vector<std::string>{});
        EXPECT_EQ(folderSnapshot(mine), theirs);
    }
}

// A file of the work folder that is no longer a plain file is read as none: a link (to a
// file of the user's that only the user may read), a pipe or a folder put in place of a
// staged file is neither read, copied, listed nor followed.
TEST_F(LocalFileSystemTest, AStagedFileThatIsNoPlainFileIsNeverRead) {
    std::string reason;
    ASSERT_EQ(fs.lockFolder(at("VTTemp"), reason), FolderLock::Taken);
    write("secret.txt", "the user's secret");
    ASSERT_EQ(::chmod(at("secret.txt").c_str(), 0600), 0);
    const struct {
        const char* kind;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a link",
         [this](const std::string& p) { ::symlink(at("secret.txt").c_str(), p.c_str()); }},
        {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }},
        {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0777); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string staged = at("VTTemp/E1L1.MAP");
        std::filesystem::remove_all(staged);
        c.make(staged);
        const std::string refusal = staged + ": is no longer a plain file (" + c.kind + ")";
        std::string bytes;
        EXPECT_EQ(fs.readFile(at("VTTemp/e1l1.map"), bytes).reason, refusal);
        EXPECT_EQ(bytes, "");
        EXPECT_EQ(fs.readAt(staged, 0, 4, bytes).reason, refusal);
        EXPECT_EQ(fs.copyFile(staged, at("copy.map")).reason, refusal);
        EXPECT_FALSE(fs.exists(at("copy.map")));
        EXPECT_FALSE(fs.fileExists(staged));
        EXPECT_EQ(fs.fileLength(staged), -1);
        EXPECT_EQ(fs.listFiles(at("VTTemp"), "*.*"), std::vector<std::string>{});
        EXPECT_EQ(fs.isLink(staged), std::string(c.kind) == "a link");
    }
    EXPECT_EQ(read("secret.txt"), "the user's secret");
}

}  // namespace
}  // namespace vt::test
