#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "FaultyFileSystem.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "LocalFileSystemTest.h"
#include "platform/Text.h"
#include "platform_posix/TemporaryNames.h"

namespace vt::test {
namespace {

TEST_F(LocalFileSystemTest, AtomicWriteLeavesNoTemporaryAndKeepsTheOldFileOnFailure) {
    write("Torvane.ini", "old");
    ASSERT_TRUE(fs.writeFileAtomic(at("Torvane.ini"), "new"));
    EXPECT_EQ(read("Torvane.ini"), "new");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"Torvane.ini"});
    // A target that cannot be replaced (a folder of that name) keeps everything as it was.
    ::mkdir(at("USER.CON").c_str(), 0777);
    EXPECT_FALSE(fs.writeFileAtomic(at("USER.CON"), "x"));
    EXPECT_EQ(fs.listFiles(temp.path(), "*"), std::vector<std::string>{"Torvane.ini"});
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

// A file system that keeps no file modes (FAT or exFAT through FUSE) refuses to give the
// temporary the old file's mode with ENOSYS, EOPNOTSUPP or EPERM: the write goes on with
// the mode the file has. Any other refusal, and a failed write of the data, is a failure
// that leaves the target as it was.
TEST_F(LocalFileSystemTest, AModeThatCannotBeGivenFailsOnlyWhereModesAreKept) {
    const struct {
        int error;
        bool writes;  // the refusal of the mode is no failure
        bool dataFails;
    } cases[] = {{ENOSYS, true, false},
                 {EOPNOTSUPP, true, false},
                 {EPERM, true, false},
                 {EIO, false, false},
                 {ENOSYS, false, true}};
    for (const auto& c : cases) {
        for (const bool batched : {false, true}) {
            SCOPED_TRACE(std::string(std::strerror(c.error)) + (c.dataFails ? ", data fails" : "") +
                         (batched ? ", a set" : ", one file"));
            for (const auto& name : namesIn(temp.path())) ::unlink(at(name).c_str());
            write("USER.CON", "old con");
            write("E1L1.MAP", "old map");
            const auto before = folderSnapshot(temp.path());
            fs.disk.chmod = [&c](int, mode_t) {
                errno = c.error;
                return -1;
            };
            fs.disk.write = [&c](int fd, const void* data, std::size_t size) {
                if (!c.dataFails) return ::write(fd, data, size);
                errno = EIO;
                return ssize_t{-1};
            };
            std::size_t failed = 0;
            const IoResult result = batched ? fs.replaceFiles({{at("E1L1.MAP"), "", "new map"},
                                                               {at("USER.CON"), "", "new con"}},
                                                              failed)
                                            : fs.writeFileAtomic(at("USER.CON"), "new con");
            EXPECT_EQ(bool(result), c.writes) << result.reason;
            if (c.writes) {
                EXPECT_EQ(read("USER.CON"), "new con");
                EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"E1L1.MAP", "USER.CON"}));
            } else {
                EXPECT_EQ(folderSnapshot(temp.path()), before);
                EXPECT_NE(result.reason.find(std::strerror(c.dataFails ? EIO : c.error)),
                          std::string::npos)
                    << result.reason;
            }
        }
    }
}

// Where the flush of the whole file system fails, each file is flushed on its own; a flush
// of a file that then fails too is a failure, and nothing is put in place.
TEST_F(LocalFileSystemTest, AFailedFlushOfTheFileSystemThenOfAFileIsAFailure) {
    for (const bool fileFails : {false, true}) {
        SCOPED_TRACE(fileFails ? "a file's flush fails too" : "each file's flush works");
        for (const auto& name : namesIn(temp.path())) ::unlink(at(name).c_str());
        write("USER.CON", "old con");
        write("E1L1.MAP", "old map");
        const auto before = folderSnapshot(temp.path());
        int filesFlushed = 0;
        fs.disk.syncFileSystem = [](int) {
            errno = EIO;
            return -1;
        };
        fs.disk.syncFile = [&](int fd) {
            struct stat st;
            if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;  // a folder's names
            ++filesFlushed;
            if (!fileFails) return 0;
            errno = EIO;
            return -1;
        };
        std::size_t failed = 99;
        const IoResult result = fs.replaceFiles(
            {{at("E1L1.MAP"), "", "new map"}, {at("USER.CON"), "", "new con"}}, failed);
        EXPECT_EQ(bool(result), !fileFails) << result.reason;
        if (fileFails) {
            EXPECT_EQ(failed, 0u);
            EXPECT_EQ(result.reason, at("E1L1.MAP") + ": " + std::strerror(EIO));
            EXPECT_EQ(folderSnapshot(temp.path()), before);
        } else {
            // Both files and the journal.
            EXPECT_EQ(filesFlushed, 3);
            EXPECT_EQ(read("USER.CON"), "new con");
            EXPECT_EQ(read("E1L1.MAP"), "new map");
        }
    }
}

// A read-only file under the name a temporary would take (or the name its old content
// would wait under) is never the user's file to remove: the write is refused, and the file
// stays as it is, with the target.
TEST_F(LocalFileSystemTest, AReadOnlyFileAtATemporarysNameIsRefusedNeverRemoved) {
    for (const bool batched : {false, true}) {
        // A set's temporaries carry the tag of the folder that holds its journal.
        const std::string mine = ".USER.CON.vt-" + std::to_string(::getpid()) +
                                 (batched ? "+" + TemporaryNames::setTag(temp.path()) : "");
        for (const std::string& taken : {mine, mine + ".old"}) {
            SCOPED_TRACE(taken + (batched ? ", a set" : ", one file"));
            for (const auto& name : namesIn(temp.path())) ::unlink(at(name).c_str());
            write("USER.CON", "old con");
            write(taken, "read-only");
            ASSERT_EQ(::chmod(at(taken).c_str(), 0444), 0);
            const auto before = folderSnapshot(temp.path());
            std::size_t failed = 0;
            const IoResult result = batched ? fs.replaceFiles({{at("USER.CON"), "", "new"}}, failed)
                                            : fs.writeFileAtomic(at("USER.CON"), "new");
            EXPECT_FALSE(result);
            EXPECT_EQ(result.reason,
                      at("USER.CON") + ": a read-only file stands where it is written");
            EXPECT_EQ(folderSnapshot(temp.path()), before);
        }
    }
}

// A name near the folder's limit (250 bytes of 255) is written, alone or in a set, through
// a temporary of a shorter name, and nothing is left beside it.
TEST_F(LocalFileSystemTest, ANameNearTheLimitIsWrittenThroughAShorterTemporary) {
    const std::string name = std::string(246, 'n') + ".MAP";
    ASSERT_EQ(fs.writeFileAtomic(at(name), "first").reason, "");
    std::size_t failed = 0;
    ASSERT_EQ(fs.replaceFiles({{at(name), "", "second"}}, failed).reason, "");
    EXPECT_EQ(read(name), "second");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{name});
}

}  // namespace
}  // namespace vt::test
