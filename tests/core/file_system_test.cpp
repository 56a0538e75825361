/*
 * Checks the local file system wrapper against real files in the temporary folder of the
 * LocalFileSystemTest fixture. It covers attribute values, what counts as an existing file,
 * refusals on read-only files, pattern listing, and reads at offsets or from special files. Each
 * test creates entries through the fixture's write and at helpers and then calls its fs member.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "LocalFileSystemTest.h"

namespace vt::test {
namespace {

TEST_F(LocalFileSystemTest, AttributesAndExistence) {
    write("plain.con", "x");
    write("locked.con", "x");
    ::chmod(at("locked.con").c_str(), 0444);
    write(".hidden.con", "x");
    ::mkdir(at("folder").c_str(), 0777);
    EXPECT_EQ(fs.attributes(at("plain.con")), 32);
    // The read-only file reports one more than the plain file's 32 and the dot-named file two
    // more, so these traits add to the value rather than replace it.
    EXPECT_EQ(fs.attributes(at("locked.con")), 33);
    EXPECT_EQ(fs.attributes(at(".hidden.con")), 34);
    EXPECT_EQ(fs.attributes(at("folder")) & kFolder, kFolder);
    EXPECT_EQ(fs.attributes(at("missing")), -1);
    EXPECT_TRUE(fs.fileExists(at("plain.con")));
    // fileExists counts only plain visible files, while exists below also accepts folders and
    // dot-named entries.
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
    // The target is spelled in capitals yet still reaches the locked file, because names are
    // matched without regard to case.
    EXPECT_FALSE(fs.copyFile(at("source.map"), at("LOCKED.CON")));
    EXPECT_FALSE(fs.removeFile(at("locked.con")));
    EXPECT_EQ(read("locked.con"), "old");
    EXPECT_FALSE(fs.emptyAndRemoveFolder(temp.path()));
    EXPECT_TRUE(fs.fileExists(at("locked.con")));
}

TEST_F(LocalFileSystemTest, ListsMatchingFilesInOrderIgnoringCase) {
    for (const char* name : {"b.map", "A.MAP", "c.Map", "notes.txt", ".hidden.map"})
        write(name, "x");
    ::mkdir(at("dir.map").c_str(), 0777);
    EXPECT_EQ(fs.listFiles(temp.path(), "*.map"),
              (std::vector<std::string>{"A.MAP", "b.map", "c.Map"}));
    // Four names match, the three maps and notes.txt, since the dot-named file and the folder are
    // still left out.
    EXPECT_EQ(fs.listFiles(temp.path(), "*.*").size(), 4u);
}

TEST_F(LocalFileSystemTest, ReadsAtAnOffsetAndTellsLengths) {
    write("tiles.art", std::string("0123456789"));
    std::string bytes;
    // Asking for 4 bytes at offset 8 of a 10-byte file returns the 2 that remain and still
    // succeeds.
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

}  // namespace
}  // namespace vt::test
