#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>

#include "ChildProcess.h"
#include "FaultyFileSystem.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "GameFixtures.h"
#include "TempFolder.h"
#include "platform/FileCommand.h"
#include "platform/LineCursor.h"
#include "platform/Text.h"
#include "platform_posix/LocalFileSystem.h"

namespace vt::test {
namespace {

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

TEST_F(LocalFileSystemTest, NamesMatchIgnoringCase) {
    ::mkdir(at("Game").c_str(), 0777);
    write("Game/USER.CON", "data");
    EXPECT_TRUE(fs.fileExists(at("game/user.con")));
    EXPECT_EQ(fs.resolve(at("GAME/User.Con")), at("Game/USER.CON"));
    // Writing a name in other letters replaces the file that is there.
    ASSERT_TRUE(fs.writeFileAtomic(at("game/user.con"), "new"));
    EXPECT_EQ(fs.listFiles(at("Game"), "*"), std::vector<std::string>{"USER.CON"});
    EXPECT_EQ(read("Game/USER.CON"), "new");
    // A name that exists nowhere keeps the letters it was given.
    EXPECT_EQ(fs.resolve(at("game/New.Map")), at("Game/New.Map"));
}

// A read takes the file that resolve() names: the name as written first, then the name in
// capitals, then any other case; inside a command as outside.
TEST_F(LocalFileSystemTest, AReadTakesTheFileTheNameResolvesTo) {
    ::mkdir(at("both").c_str(), 0777);
    write("both/user.con", "small");
    write("both/USER.CON", "capitals");
    ::mkdir(at("mixed").c_str(), 0777);
    write("mixed/User.Con", "mixed");
    ::mkdir(at("link").c_str(), 0777);
    write("link/USER.CON", "capitals");
    ASSERT_EQ(::symlink("nowhere", at("link/user.con").c_str()), 0);
    const std::vector<std::pair<std::string, std::string>> cases =
        {
            {"both/user.con", "small"},  {"both/User.Con", "capitals"},
            {"mixed/user.con", "mixed"}, {"link/User.con", "capitals"},
            {"link/user.con", ""},  // the name as written is a link to nothing: the read fails
            {"none/user.con", ""},
        };
    for (const bool inCommand : {false, true}) {
        std::optional<FileCommand> command;
        if (inCommand) command.emplace(fs);
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [name, expected] : cases) {
                SCOPED_TRACE(name + (inCommand ? " in a command" : ""));
                std::string bytes = "old";
                const IoResult result = fs.readFile(at(name), bytes);
                EXPECT_EQ(result.ok, !expected.empty());
                EXPECT_EQ(bytes, expected);
                if (!result) {
                    EXPECT_EQ(result.reason.rfind(at(name), 0), 0u) << result.reason;
                }
            }
        }
    }
}

TEST_F(LocalFileSystemTest, AttributesAndExistence) {
    write("plain.con", "x");
    write("locked.con", "x");
    ::chmod(at("locked.con").c_str(), 0444);
    write(".hidden.con", "x");
    ::mkdir(at("folder").c_str(), 0777);
    EXPECT_EQ(fs.attributes(at("plain.con")), 32);
    EXPECT_EQ(fs.attributes(at("locked.con")), 33);
    EXPECT_EQ(fs.attributes(at(".hidden.con")), 34);
    EXPECT_EQ(fs.attributes(at("folder")) & kFolder, kFolder);
    EXPECT_EQ(fs.attributes(at("missing")), -1);
    EXPECT_TRUE(fs.fileExists(at("plain.con")));
    EXPECT_FALSE(fs.fileExists(at(".hidden.con")));
    EXPECT_FALSE(fs.fileExists(at("folder")));
    EXPECT_TRUE(fs.exists(at("folder")));
    EXPECT_TRUE(fs.exists(at(".hidden.con")));
}

TEST_F(LocalFileSystemTest, ReadOnlyFilesAreNeitherOverwrittenNorDeleted) {
    write("locked.con", "old");
    write("source.map", "new");
    ::chmod(at("locked.con").c_str(), 0444);
    EXPECT_FALSE(fs.writeFileAtomic(at("locked.con"), "new"));
    EXPECT_FALSE(fs.copyFile(at("source.map"), at("LOCKED.CON")));
    EXPECT_FALSE(fs.removeFile(at("locked.con")));
    EXPECT_EQ(read("locked.con"), "old");
    EXPECT_FALSE(fs.emptyAndRemoveFolder(temp.path()));
    EXPECT_TRUE(fs.fileExists(at("locked.con")));
}

TEST_F(LocalFileSystemTest, AtomicWriteLeavesNoTemporaryAndKeepsTheOldFileOnFailure) {
    write("Torvane.ini", "old");
    ASSERT_TRUE(fs.writeFileAtomic(at("Torvane.ini"), "new"));
    EXPECT_EQ(read("Torvane.ini"), "new");
    EXPECT_EQ(allNames(), std::vector<std::string>{"Torvane.ini"});
    // A target that cannot be replaced (a folder of that name) keeps everything as it was.
    ::mkdir(at("USER.CON").c_str(), 0777);
    EXPECT_FALSE(fs.writeFileAtomic(at("USER.CON"), "x"));
    EXPECT_EQ(fs.listFiles(temp.path(), "*"), std::vector<std::string>{"Torvane.ini"});
}

void endAtOnce(int) {
    ::_exit(3);
}

// Runs an atomic write in a child process that ends, without any cleanup, once 4096
// bytes of its temporary are on disk; gives the child's process id.
pid_t writeKilledHalfway(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit size{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, endAtOnce);
        LocalFileSystem fs;
        // The limit ends the child inside the write, so the result is never read.
        static_cast<void>(fs.writeFileAtomic(path, std::string(1 << 20, 'n')));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the write was not cut short";
    return child;
}

TEST_F(LocalFileSystemTest, AWriteCutShortLeavesNothingAfterTheNextWrite) {
    for (const std::string name : {"USER.CON", "Torvane.ini"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string target = folder.path() + "/" + name;
        ASSERT_TRUE(fixtures::writeBytes(target, "old"));
        const pid_t child = writeKilledHalfway(target);
        const std::string left = "." + name + ".vt-" + std::to_string(child);
        std::vector<std::string> expected = {name, left};
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(namesIn(folder.path()), expected);
        struct stat st;
        ASSERT_EQ(::stat((folder.path() + "/" + left).c_str(), &st), 0);
        EXPECT_GT(st.st_size, 0);  // cut short in the middle
        EXPECT_LT(st.st_size, 1 << 20);
        std::string bytes;
        ASSERT_TRUE(fs.readFile(target, bytes));
        EXPECT_EQ(bytes, "old");  // the target is whole

        ASSERT_TRUE(fs.writeFileAtomic(target, "new"));
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{name});
        ASSERT_TRUE(fs.readFile(target, bytes));
        EXPECT_EQ(bytes, "new");
    }
}

TEST_F(LocalFileSystemTest, TheTemporaryIsCreatedAfreshAndOthersAreLeftAlone) {
    write("victim", "not to be touched");
    write("USER.CON", "old");
    const std::string mine = ".USER.CON.vt-" + std::to_string(::getpid());
    // A link under this process's temporary name is not written through.
    ASSERT_EQ(::symlink(at("victim").c_str(), at(mine).c_str()), 0);
    // A running process's temporary, another file's, and names that only look alike stay.
    const std::vector<std::string> kept = {".USER.CON.vt-1", ".OTHER.CON.vt-999999999",
                                           ".USER.CON.vt-12ab", ".USER.CON.vt-", "USER.CON.vt-7"};
    for (const auto& name : kept) write(name, "someone else's");

    ASSERT_TRUE(fs.writeFileAtomic(at("USER.CON"), "new"));

    EXPECT_EQ(read("USER.CON"), "new");
    EXPECT_EQ(read("victim"), "not to be touched");
    std::vector<std::string> expected = kept;
    expected.push_back("USER.CON");
    expected.push_back("victim");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(temp.path()), expected);
}

// A temporary that cannot be made (here: its folder is gone) is reported under the name of
// the file being written, never under the temporary's own.
TEST_F(LocalFileSystemTest, AFailedTemporaryIsReportedUnderTheTargetsName) {
    const std::string target = at("gone/USER.CON");
    std::size_t failed = 0;
    for (const IoResult& result :
         {fs.writeFileAtomic(target, "new"), fs.replaceFiles({{target, "", "new"}}, failed)})
        EXPECT_EQ(result.reason, target + ": " + std::strerror(ENOENT));
}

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

TEST_F(LocalFileSystemTest, ReplacesASetOfFilesAllOrNothing) {
    const struct {
        const char* name;
        std::vector<FileReplacement> files;
        int renameFails;      // the rename that fails (1 for the first), 0: none; a case
                              // twin's old file moves aside with a rename of its own
        std::size_t failed;   // where the set failed; its size when it did not
        const char* failing;  // named in the reason
    } cases[] = {
        {"a source that is missing",
         {{at("USER.CON"), "", "new con"},
          {at("target_a.map"), at("a.map"), "", true},
          {at("target_b.map"), at("gone.map"), "", true}},
         0,
         2,
         "gone.map"},
        {"a target that is read-only",
         {{at("user.con"), "", "new con"},
          {at("target_a.map"), at("a.map"), "", true},
          {at("locked.map"), at("b.map"), "", true}},
         0,
         2,
         "locked.map"},
        {"a case twin that is read-only",
         {{at("USER.CON"), "", "new con"}, {at("LOCKED.MAP"), at("b.map"), "", true}},
         0,
         1,
         "locked.map"},
        {"a rename that fails after three: a new file, a swap and a case twin are undone",
         {{at("target_a.map"), at("a.map"), "", true},
          {at("user.con"), "", "new con"},
          {at("MAP05.MAP"), at("b.map"), "", true},
          {at("TARGET_B.MAP"), at("b.map"), "", true}},
         5,
         3,
         "TARGET_B.MAP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : namesIn(temp.path())) ::unlink(at(name).c_str());
        write("USER.CON", "old con");
        write("TARGET_B.MAP", "old b");
        ::chmod(at("TARGET_B.MAP").c_str(), 0600);
        write("map05.map", "stale");
        write("locked.map", "kept");
        ::chmod(at("locked.map").c_str(), 0444);
        write("a.map", "new a");
        write("b.map", "new b");
        const auto before = folderSnapshot(temp.path());
        fs.disk.rename = renameFailingAt(c.renameFails);

        std::size_t failed = 99;
        const IoResult result = fs.replaceFiles(c.files, failed);

        EXPECT_FALSE(result);
        EXPECT_EQ(failed, c.failed);
        EXPECT_NE(result.reason.find(c.failing), std::string::npos) << result.reason;
        EXPECT_EQ(result.reason.find(".vt-"), std::string::npos) << result.reason;
        EXPECT_EQ(folderSnapshot(temp.path()), before);
    }
}

// On a file system that cannot swap two names the old file keeps a second name (a hard
// link) while the new one is renamed over it; where a file cannot have two names either
// (FAT, for one) it moves aside first. A failure still puts every file back.
TEST_F(LocalFileSystemTest, WithoutSwapsASetIsStillAllOrNothing) {
    for (const bool hardLinks : {true, false}) {
        for (const bool lastFails : {false, true}) {
            SCOPED_TRACE(std::string(hardLinks ? "hard links" : "no hard links") +
                         (lastFails ? ", the last rename fails" : ", every rename works"));
            for (const auto& name : namesIn(temp.path())) ::unlink(at(name).c_str());
            write("USER.CON", "old con");
            write("E1L1.MAP", "old map");
            const auto before = folderSnapshot(temp.path());
            bool failOnce = lastFails;
            bool targetMissing = false;
            fs.disk.rename = [&](const char* from, const char* to, unsigned flags) {
                if (flags & RENAME_EXCHANGE) {
                    errno = EINVAL;
                    return -1;
                }
                struct stat st;
                for (const char* name : {"USER.CON", "E1L1.MAP"})
                    if (::stat(at(name).c_str(), &st) != 0) targetMissing = true;
                // The new map's rename into place.
                if (failOnce && fileNamePart(to) == "E1L1.MAP" &&
                    startsWith(fileNamePart(from), ".E1L1.MAP.vt-") && !endsWith(from, ".old")) {
                    failOnce = false;
                    errno = EIO;
                    return -1;
                }
                return LocalFileSystem::DiskCalls::system().rename(from, to, flags);
            };
            int links = 0;
            fs.disk.link = [&](const char* from, const char* to) {
                ++links;
                if (hardLinks) return ::link(from, to);
                errno = EPERM;
                return -1;
            };
            std::size_t failed = 99;
            const IoResult result = fs.replaceFiles(
                {{at("USER.CON"), "", "new con"}, {at("E1L1.MAP"), "", "new map"}}, failed);
            EXPECT_EQ(bool(result), !lastFails) << result.reason;
            EXPECT_EQ(failed, lastFails ? 1u : 2u);
            EXPECT_EQ(links, 2);
            // With a second name the targets are there before every rename.
            EXPECT_EQ(targetMissing, !hardLinks);
            if (lastFails) {
                EXPECT_EQ(folderSnapshot(temp.path()), before);
            } else {
                EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"E1L1.MAP", "USER.CON"}));
                EXPECT_EQ(read("USER.CON"), "new con");
                EXPECT_EQ(read("E1L1.MAP"), "new map");
            }
        }
    }
}

// A link to the file to be written, by any name ignoring case and through a chain of links
// in other folders: the file at the end is replaced, beside it, and every link stays.
TEST_F(LocalFileSystemTest, AWriteThroughALinkReplacesTheFileAtItsEndAndTheLinkStays) {
    const std::vector<std::string> ways = {"write", "copy", "set"};
    for (const auto& way : ways) {
        SCOPED_TRACE(way);
        for (const auto& name : {"windows", "elsewhere", "far"}) {
            for (const auto& file : namesIn(at(name)))
                ::unlink(at(std::string(name) + "/" + file).c_str());
            ::mkdir(at(name).c_str(), 0777);
        }
        write("far/real.ini", "old");
        ASSERT_EQ(::chmod(at("far/real.ini").c_str(), 0640), 0);
        write("source.ini", "new");
        ASSERT_EQ(::symlink("../far/real.ini", at("elsewhere/hop").c_str()), 0);
        ASSERT_EQ(::symlink(at("elsewhere/hop").c_str(), at("windows/Torvane.ini").c_str()), 0);

        const std::string target = at("windows/torvane.ini");
        std::size_t failed = 0;
        const IoResult result =
            way == "write"  ? fs.writeFileAtomic(target, "new")
            : way == "copy" ? fs.copyFile(at("source.ini"), target)
                            : fs.replaceFiles({{target, at("source.ini"), "", true}}, failed);
        ASSERT_TRUE(result) << result.reason;

        EXPECT_EQ(read("far/real.ini"), "new");
        struct stat st;
        ASSERT_EQ(::stat(at("far/real.ini").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        // With the name as given, a link by another name takes it.
        const std::string linkName = way == "set" ? "torvane.ini" : "Torvane.ini";
        EXPECT_EQ(linkTarget(at("windows/" + linkName)), at("elsewhere/hop"));
        EXPECT_EQ(linkTarget(at("elsewhere/hop")), "../far/real.ini");
        EXPECT_EQ(namesIn(at("windows")), std::vector<std::string>{linkName});
        EXPECT_EQ(namesIn(at("elsewhere")), std::vector<std::string>{"hop"});
        EXPECT_EQ(namesIn(at("far")), std::vector<std::string>{"real.ini"});
    }
}

// The folder this file layer locks is the tool's own work folder: a link in it is replaced
// by the file written, and what it led to outside stays as it was.
TEST_F(LocalFileSystemTest, ALinkInTheLockedFolderIsNeverFollowedOutOfIt) {
    ASSERT_TRUE(fs.makeFolder(at("VTTemp")));
    std::string reason;
    ASSERT_EQ(fs.lockFolder(at("VTTemp"), reason), FolderLock::Taken);
    write("outside.map", "the user's");
    write("chosen.map", "chosen");
    const std::vector<std::string> ways = {"write", "copy", "set"};
    for (const auto& way : ways) {
        SCOPED_TRACE(way);
        ::unlink(at("VTTemp/STAGED.MAP").c_str());
        ASSERT_EQ(::symlink("../outside.map", at("VTTemp/STAGED.MAP").c_str()), 0);
        const std::string target = at("VTTemp/staged.map");
        std::size_t failed = 0;
        const IoResult result = way == "write" ? fs.writeFileAtomic(target, "chosen")
                                : way == "copy"
                                    ? fs.copyFile(at("chosen.map"), target)
                                    : fs.replaceFiles({{target, at("chosen.map"), ""}}, failed);
        ASSERT_TRUE(result) << result.reason;
        EXPECT_EQ(linkTarget(at("VTTemp/STAGED.MAP")), "");
        EXPECT_EQ(read("VTTemp/STAGED.MAP"), "chosen");
        EXPECT_EQ(read("outside.map"), "the user's");
        EXPECT_EQ(namesIn(at("VTTemp")), std::vector<std::string>{"STAGED.MAP"});
    }
}

// A link that leads to nothing (nothing is made at its end), round in a circle or to a
// read-only file is refused with the reason, and every file and link stays as it was.
TEST_F(LocalFileSystemTest, ALinkThatCannotBeWrittenThroughIsRefused) {
    ::mkdir(at("game").c_str(), 0777);
    ::mkdir(at("far").c_str(), 0777);
    write("far/locked.map", "kept");
    ASSERT_EQ(::chmod(at("far/locked.map").c_str(), 0444), 0);
    ASSERT_EQ(::symlink("../far/none.map", at("game/DANGLING.MAP").c_str()), 0);
    ASSERT_EQ(::symlink("ROUND2.MAP", at("game/ROUND1.MAP").c_str()), 0);
    ASSERT_EQ(::symlink("ROUND1.MAP", at("game/ROUND2.MAP").c_str()), 0);
    ASSERT_EQ(::symlink("../far/locked.map", at("game/LOCKED.MAP").c_str()), 0);
    write("game/USER.CON", "old con");
    const auto game = folderSnapshot(at("game"));
    const auto far = folderSnapshot(at("far"));
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"DANGLING.MAP", at("game/DANGLING.MAP") + ": the link leads to " +
                             at("game/../far/none.map") + ", where there is no file"},
        {"ROUND1.MAP", at("game/ROUND1.MAP") + ": " + std::strerror(ELOOP)},
        {"LOCKED.MAP", at("game/../far/locked.map") + ": the file is read-only"},
    };
    for (const auto& c : cases) {
        for (const bool set : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (set ? " in a set" : " alone"));
            std::size_t failed = 99;
            const IoResult result =
                set ? fs.replaceFiles({{at("game/USER.CON"), "", "new con"},
                                       {at("game/") + c.name, "", "new map", true}},
                                      failed)
                    : fs.writeFileAtomic(at("game/") + c.name, "new map");
            EXPECT_FALSE(result);
            EXPECT_EQ(result.reason, c.reason);
            if (set) {
                EXPECT_EQ(failed, 1u);
            }
            EXPECT_EQ(folderSnapshot(at("game")), game);
            EXPECT_EQ(folderSnapshot(at("far")), far);
        }
    }
}

// Maps in a set through links: one link takes the name the set gives (the same map twice
// in the set too), another keeps its own; a failure after the link took its new name
// gives every file its content back and the link its name.
TEST_F(LocalFileSystemTest, LinksInASetAreWrittenThroughAndUndoneWithTheSet) {
    const struct {
        const char* name;
        int renameFails;  // 0: none
    } cases[] = {
        {"every rename works", 0},
        {"the link's new name fails", 2},
        {"the map fails after the link took its new name", 3},
        {"the next file fails after the map and its link", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : {"game", "maps"}) {
            for (const auto& file : namesIn(at(name)))
                ::unlink(at(std::string(name) + "/" + file).c_str());
            ::mkdir(at(name).c_str(), 0777);
        }
        write("maps/mine.map", "old mine");
        write("maps/USER.CON", "old con");
        write("new.map", "new mine");
        ASSERT_EQ(::symlink("../maps/mine.map", at("game/e1l1.map").c_str()), 0);
        ASSERT_EQ(::symlink(at("maps/USER.CON").c_str(), at("game/USER.CON").c_str()), 0);
        const auto game = folderSnapshot(at("game"));
        const auto maps = folderSnapshot(at("maps"));
        fs.disk.rename = renameFailingAt(c.renameFails);
        std::size_t failed = 99;
        const IoResult result = fs.replaceFiles({{at("game/user.con"), "", "new con"},
                                                 {at("game/E1L1.MAP"), at("new.map"), "", true},
                                                 {at("game/E1L1.MAP"), at("new.map"), "", true}},
                                                failed);
        EXPECT_EQ(bool(result), c.renameFails == 0) << result.reason;
        if (c.renameFails != 0) {
            EXPECT_EQ(failed, c.renameFails == 4 ? 2u : 1u);
            EXPECT_EQ(folderSnapshot(at("game")), game);
            EXPECT_EQ(folderSnapshot(at("maps")), maps);
            continue;
        }
        EXPECT_EQ(namesIn(at("game")), (std::vector<std::string>{"E1L1.MAP", "USER.CON"}));
        EXPECT_EQ(linkTarget(at("game/E1L1.MAP")), "../maps/mine.map");
        EXPECT_EQ(linkTarget(at("game/USER.CON")), at("maps/USER.CON"));
        EXPECT_EQ(namesIn(at("maps")), (std::vector<std::string>{"USER.CON", "mine.map"}));
        EXPECT_EQ(read("maps/mine.map"), "new mine");
        EXPECT_EQ(read("maps/USER.CON"), "new con");
    }
}

TEST_F(LocalFileSystemTest, ASetReplacedTakesTheNamesAsGivenWhereAsked) {
    write("USER.CON", "old con");
    write("map05.map", "stale");
    write("a.map", "new a");
    write("b.map", "new b");
    std::size_t failed = 99;
    ASSERT_TRUE(fs.replaceFiles({{at("user.con"), "", "new con"},
                                 {at("MAP05.MAP"), at("a.map"), "", true},
                                 {at("New.map"), at("a.map"), "", true},
                                 {at("NEW.MAP"), at("b.map"), "", false}},
                                failed));
    EXPECT_EQ(failed, 4u);
    // USER.CON keeps the name it has; the map takes the name given, its old spelling gone;
    // a later name of the set finds the file an earlier one made, replaced in order.
    EXPECT_EQ(namesIn(temp.path()),
              (std::vector<std::string>{"MAP05.MAP", "New.map", "USER.CON", "a.map", "b.map"}));
    EXPECT_EQ(read("USER.CON"), "new con");
    EXPECT_EQ(read("MAP05.MAP"), "new a");
    EXPECT_EQ(read("New.map"), "new b");
}

// A file of mode 0664 or 0666 keeps it when it is rewritten, whatever the umask.
TEST_F(LocalFileSystemTest, ARewriteKeepsTheFilesMode) {
    const mode_t umaskBefore = ::umask(022);
    for (const mode_t mode : {mode_t{0664}, mode_t{0666}}) {
        for (const bool batched : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (batched ? " batched" : " alone"));
            write("USER.CON", "old");
            ASSERT_EQ(::chmod(at("USER.CON").c_str(), mode), 0);
            std::size_t failed = 0;
            ASSERT_TRUE(batched ? fs.replaceFiles({{at("USER.CON"), "", "new"}}, failed)
                                : fs.writeFileAtomic(at("USER.CON"), "new"));
            EXPECT_EQ(read("USER.CON"), "new");
            struct stat st;
            ASSERT_EQ(::stat(at("USER.CON").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
        }
    }
    ::umask(umaskBefore);
}

// Every temporary is on the disk before any of them takes its target's place, so that a
// crash never leaves a target holding less than a whole file.
TEST_F(LocalFileSystemTest, EveryTemporaryIsFlushedBeforeAnyRename) {
    std::vector<std::string> calls;
    fs.disk.syncFile = [&](int fd) {
        char name[PATH_MAX] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(link.c_str(), name, sizeof name - 1);
        calls.push_back("sync " + fileNamePart(std::string(name, n > 0 ? n : 0)));
        return ::fsync(fd);
    };
    fs.disk.syncFileSystem = [&](int fd) {
        calls.push_back("sync all");
        return ::syncfs(fd);
    };
    fs.disk.rename = [&](const char* from, const char* to, unsigned flags) {
        calls.push_back("rename " + fileNamePart(from));
        return LocalFileSystem::DiskCalls::system().rename(from, to, flags);
    };
    write("USER.CON", "old");
    write("a.map", "a");
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "alone");
        calls.clear();
        std::size_t failed = 0;
        ASSERT_TRUE(batched ? fs.replaceFiles({{at("USER.CON"), "", "new"},
                                               {at("E1L1.MAP"), at("a.map"), ""},
                                               {at("a.map"), "", "b"}},
                                              failed)
                            : fs.writeFileAtomic(at("USER.CON"), "new"));
        bool allSynced = false;
        std::vector<std::string> synced;
        std::size_t renamed = 0;
        for (const auto& call : calls) {
            if (call == "sync all") allSynced = renamed == 0;
            if (startsWith(call, "sync ")) synced.push_back(call.substr(5));
            if (!startsWith(call, "rename ")) continue;
            ++renamed;
            const std::string temporary = call.substr(7);
            EXPECT_TRUE(allSynced ||
                        std::find(synced.begin(), synced.end(), temporary) != synced.end())
                << temporary << " renamed before it was flushed";
        }
        EXPECT_EQ(renamed, batched ? 3u : 1u);
    }
}

// The real layer out of room: a file-size limit in a child process fails the write of the
// large file; its temporary goes and every target keeps what it held.
TEST_F(LocalFileSystemTest, AWriteOutOfRoomLeavesTheTargetsAndNoTemporary) {
    const std::string large(1 << 20, 'n');
    write("USER.CON", "old con");
    write("BIG.MAP", "old big");
    write("large.map", large);
    write("small.map", "small");
    const auto before = folderSnapshot(temp.path());
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "alone");
        const std::string outcome = inChildWithFileSizeLimit(64 * 1024, [&] {
            LocalFileSystem child;
            std::size_t failed = 0;
            const IoResult result =
                batched ? child.replaceFiles({{at("user.con"), "", "new con"},
                                              {at("SMALL.MAP"), at("small.map"), "", true},
                                              {at("big.map"), at("large.map"), "", true}},
                                             failed)
                        : child.writeFileAtomic(at("big.map"), large);
            return (result ? "written" : "failed at " + std::to_string(failed)) + "\n" +
                   result.reason;
        });
        // Named as the set names it, or as the disk does for a write of its own.
        EXPECT_EQ(outcome, std::string(batched ? "failed at 2" : "failed at 0") + "\n" +
                               at(batched ? "big.map" : "BIG.MAP") + ": " + std::strerror(EFBIG));
        EXPECT_EQ(folderSnapshot(temp.path()), before);
    }
}

TEST_F(LocalFileSystemTest, ACommandReadsAFolderOnceAndSeesWhatItWrites) {
    write("USER.CON", "con");
    {
        const FileCommand command(fs);
        EXPECT_TRUE(fs.fileExists(at("user.con")));
        // Written, copied, made and removed under one name, looked up under another.
        ASSERT_TRUE(fs.writeFileAtomic(at("New.Map"), "map"));
        EXPECT_EQ(fs.resolve(at("NEW.MAP")), at("New.Map"));
        std::size_t replaced = 0;
        ASSERT_TRUE(fs.replaceFiles({{at("Copy.Map"), at("new.map"), ""}}, replaced));
        EXPECT_EQ(read("COPY.MAP"), "map");
        ASSERT_TRUE(fs.makeFolder(at("Sub")));
        EXPECT_TRUE(fs.folderExists(at("SUB")));
        ASSERT_TRUE(fs.removeFile(at("new.map")));
        EXPECT_FALSE(fs.fileExists(at("NEW.MAP")));
        ASSERT_TRUE(fs.emptyAndRemoveFolder(at("sub")));
        EXPECT_FALSE(fs.exists(at("SUB")));
        // Someone else's new file is seen under another name from the next command on.
        write("Other.Map", "x");
    }
    const FileCommand next(fs);
    EXPECT_TRUE(fs.fileExists(at("OTHER.MAP")));
}

TEST_F(LocalFileSystemTest, ListsMatchingFilesInOrderIgnoringCase) {
    for (const char* name : {"b.map", "A.MAP", "c.Map", "notes.txt", ".hidden.map"})
        write(name, "x");
    ::mkdir(at("dir.map").c_str(), 0777);
    EXPECT_EQ(fs.listFiles(temp.path(), "*.map"),
              (std::vector<std::string>{"A.MAP", "b.map", "c.Map"}));
    EXPECT_EQ(fs.listFiles(temp.path(), "*.*").size(), 4u);
}

TEST_F(LocalFileSystemTest, ReadsAtAnOffsetAndTellsLengths) {
    write("tiles.art", std::string("0123456789"));
    std::string bytes;
    ASSERT_TRUE(fs.readAt(at("TILES.ART"), 8, 4, bytes));
    EXPECT_EQ(bytes, "89");
    EXPECT_EQ(fs.fileLength(at("tiles.art")), 10);
    EXPECT_EQ(fs.fileLength(at("missing")), -1);
    EXPECT_FALSE(fs.readFile(at("missing"), bytes));
    // A pipe is no file: reading it fails at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(at("pipe.mid").c_str(), 0666), 0);
    EXPECT_FALSE(fs.readFile(at("pipe.mid"), bytes));
    EXPECT_FALSE(fs.readAt(at("pipe.mid"), 9, 1, bytes));
    EXPECT_FALSE(fs.copyFile(at("pipe.mid"), at("copy.mid")));
    EXPECT_FALSE(fs.readFile(temp.path(), bytes));
    write("empty.con", "");
    bytes = "old";
    ASSERT_TRUE(fs.readFile(at("EMPTY.CON"), bytes));
    EXPECT_EQ(bytes, "");
    // A file that tells no size, one the system makes up as it is read, is read to its end.
    ASSERT_TRUE(fs.readFile("/proc/self/status", bytes));
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

TEST(Text, LinesEndAtCrCrLfOrLf) {
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(joinLinesCrLf({"a", ""}), "a\r\n\r\n");
}

TEST(Text, TheLineCursorFindsTheLinesThatSplittingFinds) {
    for (const std::string& bytes : std::vector<std::string>{
             "", "a", "a\r\nb\rc\nd", "\r", "\n", "\r\n", "\n\r", "a\r\r\nb\n\n", "a\r\nb\r",
             "x\ry\r\nz", std::string("a\0b\r\n\0", 7)}) {
        std::vector<std::string> lines;
        std::string again;
        LineCursor cursor(bytes);
        std::string_view line;
        while (cursor.next(line)) {
            lines.emplace_back(line);
            // The line and its end are the bytes from one line start to the next.
            const std::string_view whole = std::string_view(bytes).substr(
                cursor.lineStart(), cursor.nextStart() - cursor.lineStart());
            EXPECT_EQ(whole.substr(0, line.size()), line);
            EXPECT_EQ(cursor.endsInCrLf(), whole.substr(line.size()) == "\r\n");
            again += whole;
        }
        EXPECT_EQ(lines, splitLines(bytes));
        EXPECT_EQ(again, bytes);
    }
}

TEST(Text, PatternsMatchIgnoringCase) {
    EXPECT_TRUE(matchesPattern("E1L1.MAP", "*.map"));
    EXPECT_TRUE(matchesPattern("x.template", "*.template"));
    EXPECT_FALSE(matchesPattern("x.template.bak", "*.template"));
    EXPECT_TRUE(matchesPattern("README", "*.*"));
    EXPECT_TRUE(matchesPattern("a1.art", "a?.ART"));
    EXPECT_FALSE(matchesPattern("map", "*.map"));
}

}  // namespace
}  // namespace vt::test
