#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GameFixtures.h"
#include "TempFolder.h"
#include "platform/Text.h"
#include "platform_posix/LocalFileSystem.h"

namespace vt::test {
namespace {

class LocalFileSystemTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(LocalFileSystem::resolve(at("GAME/User.Con")), at("Game/USER.CON"));
    // Writing a name in other letters replaces the file that is there.
    ASSERT_TRUE(fs.writeFileAtomic(at("game/user.con"), "new"));
    EXPECT_EQ(fs.listFiles(at("Game"), "*"), std::vector<std::string>{"USER.CON"});
    EXPECT_EQ(read("Game/USER.CON"), "new");
    // A name that exists nowhere keeps the letters it was given.
    EXPECT_EQ(LocalFileSystem::resolve(at("game/New.Map")), at("Game/New.Map"));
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
    EXPECT_FALSE(fs.removeMatching(temp.path(), "*.con"));
    EXPECT_TRUE(fs.fileExists(at("locked.con")));
}

TEST_F(LocalFileSystemTest, AtomicWriteLeavesNoTemporaryAndKeepsTheOldFileOnFailure) {
    write("Torvane.ini", "old");
    ASSERT_TRUE(fs.writeFileAtomic(at("Torvane.ini"), "new", "Torvane.tmp"));
    EXPECT_EQ(read("Torvane.ini"), "new");
    EXPECT_FALSE(fs.exists(at("Torvane.tmp")));
    // A target that cannot be replaced (a folder of that name) keeps everything as it was.
    ::mkdir(at("USER.CON").c_str(), 0777);
    EXPECT_FALSE(fs.writeFileAtomic(at("USER.CON"), "x"));
    EXPECT_EQ(fs.listFiles(temp.path(), "*"), std::vector<std::string>{"Torvane.ini"});
}

TEST_F(LocalFileSystemTest, ListsMatchingFilesInOrderIgnoringCase) {
    for (const char* name : {"b.map", "A.MAP", "c.Map", "notes.txt", ".hidden.map"})
        write(name, "x");
    ::mkdir(at("dir.map").c_str(), 0777);
    EXPECT_EQ(fs.listFiles(temp.path(), "*.map"),
              (std::vector<std::string>{"A.MAP", "b.map", "c.Map"}));
    EXPECT_EQ(fs.listFiles(temp.path(), "*.*").size(), 4u);
    ASSERT_TRUE(fs.removeMatching(temp.path(), "*.MAP"));
    EXPECT_EQ(fs.listFiles(temp.path(), "*"), std::vector<std::string>{"notes.txt"});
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
}

TEST(Text, LinesEndAtCrCrLfOrLf) {
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(splitLines("").empty());
    EXPECT_EQ(joinLinesCrLf({"a", ""}), "a\r\n\r\n");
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
