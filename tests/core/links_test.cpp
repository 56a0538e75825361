#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FaultyFileSystem.h"
#include "FolderSnapshot.h"
#include "LocalFileSystemTest.h"
#include "SpecialFiles.h"

namespace vt::test {
namespace {

// A write of the game folder's file that the file layer refuses, and why.
struct Refusal {
    const char* name;
    std::string reason;
};

// Each file of `game`, written alone and in a set after USER.CON, is refused with its
// reason before anything changes: every folder of `kept` holds what it held.
void expectRefusedBeforeAnyChange(LocalFileSystem& fs, const std::string& game,
                                  const std::vector<Refusal>& refusals,
                                  const std::vector<std::string>& kept) {
    std::vector<std::map<std::string, std::string>> before;
    for (const auto& folder : kept) before.push_back(folderSnapshot(folder));
    for (const auto& refusal : refusals) {
        for (const bool set : {false, true}) {
            SCOPED_TRACE(std::string(refusal.name) + (set ? " in a set" : " alone"));
            const std::string target = game + "/" + refusal.name;
            std::size_t failed = 99;
            const IoResult result = set ? fs.replaceFiles({{game + "/USER.CON", "", "new con"},
                                                           {target, "", "new map", true}},
                                                          failed)
                                        : fs.writeFileAtomic(target, "new map");
            EXPECT_FALSE(result);
            EXPECT_EQ(result.reason, refusal.reason);
            if (set) {
                EXPECT_EQ(failed, 1u);
            }
            for (std::size_t i = 0; i < kept.size(); ++i)
                EXPECT_EQ(folderSnapshot(kept[i]), before[i]) << kept[i];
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
    expectRefusedBeforeAnyChange(
        fs, at("game"),
        {{"DANGLING.MAP", at("game/DANGLING.MAP") + ": the link leads to " +
                              at("game/../far/none.map") + ", where there is no file"},
         {"ROUND1.MAP", at("game/ROUND1.MAP") + ": the link leads to " + at("game/ROUND2.MAP") +
                            " and from there round in a circle"},
         {"LOCKED.MAP", at("game/../far/locked.map") + ": the file is read-only"}},
        {at("game"), at("far")});
}

// In a folder that others may write to, a link is followed only where it belongs to the user
// running the tool or to the owner of the folder that holds it. A link of another user, at
// the name written or further along the chain, is refused before anything changes, alone
// and in a set (whose other files stay as they were); one of the folder's owner is written
// through.
TEST_F(LocalFileSystemTest, ALinkOfAnotherUserIsNeverWrittenThrough) {
    ::mkdir(at("game").c_str(), 0777);
    ::mkdir(at("home").c_str(), 0777);
    write("home/authorized_keys", "the user's keys");
    write("game/USER.CON", "old con");
    ASSERT_EQ(::symlink(at("home/authorized_keys").c_str(), at("game/PLANTED.MAP").c_str()), 0);
    ASSERT_EQ(::symlink(at("game/PLANTED.MAP").c_str(), at("game/MINE.MAP").c_str()), 0);
    if (!giveToUser(at("game/PLANTED.MAP")))
        GTEST_SKIP() << "giving a link to another user takes root";
    expectRefusedBeforeAnyChange(
        fs, at("game"),
        {{"PLANTED.MAP", at("game/PLANTED.MAP") + ": the link belongs to another user"},
         {"MINE.MAP", at("game/MINE.MAP") + ": the link leads through " + at("game/PLANTED.MAP") +
                          ", a link that belongs to another user"}},
        {at("game"), at("home")});
    // The folder's owner's links are the folder's own.
    ASSERT_TRUE(giveToUser(at("game")));
    std::size_t failed = 0;
    ASSERT_TRUE(fs.replaceFiles(
        {{at("game/USER.CON"), "", "new con"}, {at("game/MINE.MAP"), "", "new map", true}},
        failed));
    EXPECT_EQ(read("home/authorized_keys"), "new map");
    EXPECT_EQ(read("game/USER.CON"), "new con");
    EXPECT_EQ(linkTarget(at("game/PLANTED.MAP")), at("home/authorized_keys"));
}

// The tool's own files are never written through a link: one that leads to a pristine copy,
// the protected list, the locations or a template, by any path to the tool's folder and any
// case of the name, is refused before anything changes, naming the link and the file. A
// link to another file of that folder is written through.
TEST_F(LocalFileSystemTest, ALinkToOneOfTheToolsOwnFilesIsNeverWrittenThrough) {
    ::mkdir(at("app").c_str(), 0777);
    ::mkdir(at("game").c_str(), 0777);
    for (const char* name : {"CONPlutonium.VT", "conrestore.vt", "Delimiter.VT",
                             "Program Locations.VT", "Mine.Template", "notes.txt"})
        write(std::string("app/") + name, std::string("kept ") + name);
    ASSERT_EQ(::symlink(at("app").c_str(), at("also-app").c_str()), 0);
    fs.setToolFiles(at("app"), {"CONRestore.VT", "CONPlutonium.VT", "Delimiter.VT",
                                "Program Locations.VT", "*.template"});
    write("game/USER.CON", "old con");
    const std::vector<std::string> kept = {"app/CONPlutonium.VT", "also-app/conrestore.vt",
                                           "app/Delimiter.VT", "app/Program Locations.VT",
                                           "also-app/Mine.Template"};
    for (const auto& file : kept) {
        SCOPED_TRACE(file);
        ::unlink(at("game/E1L1.MAP").c_str());
        ASSERT_EQ(::symlink(at(file).c_str(), at("game/E1L1.MAP").c_str()), 0);
        expectRefusedBeforeAnyChange(fs, at("game"),
                                     {{"e1l1.map", at("game/E1L1.MAP") + ": the link leads to " +
                                                       at(file) + ", one of Vantrel's own files"}},
                                     {at("app"), at("game")});
    }
    ::unlink(at("game/E1L1.MAP").c_str());
    ASSERT_EQ(::symlink(at("app/notes.txt").c_str(), at("game/E1L1.MAP").c_str()), 0);
    ASSERT_TRUE(fs.writeFileAtomic(at("game/E1L1.MAP"), "new notes"));
    EXPECT_EQ(read("app/notes.txt"), "new notes");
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

}  // namespace
}  // namespace vt::test
