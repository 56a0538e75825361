#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LocalFileSystemTest.h"
#include "platform/FileCommand.h"

namespace vt::test {
namespace {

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

}  // namespace
}  // namespace vt::test
