/*
 * These tests check CleanDukeDir::clean. After a Yes, it deletes the map, art, voc, wav and mid
 * files in the session's game folder and then offers to restore USER.CON. Names in the limit list
 * are spared, matched without regard to letter case. A read-only file stops the deletions at its
 * stage. Nothing outside the game folder is touched, and without a game folder nothing happens at
 * all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GameFixtures.h"
#include "TestBed.h"
#include "maps_section/CleanDukeDir.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

using Names = std::vector<std::string>;

class CleanDukeDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.start());
        // Each pattern has names in both letter cases; notes.map.bak and mapping.txt only contain
        // a pattern's letters and must survive.
        for (const char* name : {"a.map", "B.MAP", "tiles005.art", "x.voc", "Y.WAV", "dethtoll.mid",
                                 "other.MID", "keep.txt", "notes.map.bak", "mapping.txt"})
            bed.write(std::string("game/") + name, std::string("content of ") + name);
        ASSERT_EQ(::mkdir(bed.path("game/sub").c_str(), 0777), 0);
        // The expected listings never include sub or deep.map, so the subfolder's contents must
        // stay as they are.
        bed.write("game/sub/deep.map", "below");
    }
    // The expected lists show that this returns the folder's file names only, with no subfolder
    // names.
    Names gameFiles() { return bed.fs.listFiles(bed.path("game"), "*"); }
    std::string question() const {
        return "Are you sure you want to remove all MAPS, VOCS, WAVS, MIDS, and ART Files from " +
               bed.path("game") +
               "?\r\rNOTE: Items listed in your Delimiter List will not be removed.";
    }
    std::string success() const {
        return "Successfully removed all MAPS, VOCS, WAVS, MIDS, and ART Files from " +
               bed.path("game") +
               ", except for any DeLimited items that you may have selected out.";
    }

    TestBed bed;
    // This reference is bound from bed, so bed must stay declared before it.
    Session& s = *bed.session;
};

TEST_F(CleanDukeDirTest, DeletesTheFivePatternsSparingProtectedFilesThenOffersTheRestore) {
    // DETHTOLL.MID spares game/dethtoll.mid despite the case difference; absent.voc matches no
    // game file.
    s.limitList.entries = {"DETHTOLL.MID", "absent.voc"};
    bed.write("app/absent.voc", "the tool folder's own file");
    bed.write("app/dethtoll.mid", "another file of the tool folder");
    bed.write("game/USER.CON", fixtures::userCon(9));

    // The answers are used in order: Yes to the question, Yes to the restore, then OK to the two
    // notices.
    bed.ui.expectMessage(Answer::Yes).expectMessage(Answer::Yes).expectMessage().expectMessage();
    CleanDukeDir::clean(s);
    ASSERT_EQ(bed.ui.boxes.size(), 4u);
    EXPECT_EQ(bed.ui.boxes[0].text, question());
    EXPECT_EQ(bed.ui.boxes[0].caption, "Clean Duke Directory?");
    EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::YesNo);
    EXPECT_EQ(bed.ui.boxes[1].caption, "Restoring user.con file...");
    EXPECT_EQ(bed.ui.boxes[2].caption, "User.con restored successfully...");
    EXPECT_EQ(bed.ui.boxes[3].text, success());
    EXPECT_EQ(bed.ui.boxes[3].caption, "Files Successfully Removed...");

    // Duke3d.cfg and USER.CON come with the bed; USER.CON is still there because the restore
    // rewrites it.
    EXPECT_EQ(gameFiles(), (Names{"dethtoll.mid", "Duke3d.cfg", "keep.txt", "mapping.txt",
                                  "notes.map.bak", "USER.CON"}));
    EXPECT_EQ(bed.read("game/dethtoll.mid"), "content of dethtoll.mid");
    EXPECT_EQ(bed.read("game/sub/deep.map"), "below");
    // After the restore, USER.CON holds the same bytes as the tool folder's CONPlutonium.VT.
    EXPECT_EQ(bed.read("game/USER.CON"), bed.read("app/CONPlutonium.VT"));
    // Nothing of the tool's folder is taken or left behind.
    EXPECT_EQ(bed.read("app/absent.voc"), "the tool folder's own file");
    EXPECT_EQ(bed.read("app/dethtoll.mid"), "another file of the tool folder");
    EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "*.mid"), Names{"dethtoll.mid"});
}

TEST_F(CleanDukeDirTest, WithoutAGameFolderTheToolsOwnFolderIsNotCleaned) {
    // An empty game folder would list the current folder, which is the tool's.
    bed.write("app/tool.map", "the tool folder's own map");
    const Names before = bed.fs.listFiles(bed.path("app"), "*");
    // With an empty game folder, nothing is asked, deleted or moved to.
    s.gameFolder.clear();

    CleanDukeDir::clean(s);

    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    EXPECT_EQ(bed.fs.listFiles(bed.path("app"), "*"), before);
    EXPECT_EQ(bed.read("app/tool.map"), "the tool folder's own map");
}

TEST_F(CleanDukeDirTest, NoChangesNothingAndAnEmptyListSparesNothing) {
    const Names before = gameFiles();
    // A No ends the run after the one question box.
    bed.ui.expectMessage(Answer::No);
    CleanDukeDir::clean(s);
    EXPECT_EQ(gameFiles(), before);
    EXPECT_EQ(bed.ui.boxes.size(), 1u);

    // A No to the restore still ends with the success message.
    bed.ui.expectMessage(Answer::Yes).expectMessage(Answer::No).expectMessage();
    CleanDukeDir::clean(s);
    EXPECT_EQ(gameFiles(),
              (Names{"Duke3d.cfg", "keep.txt", "mapping.txt", "notes.map.bak", "USER.CON"}));
    EXPECT_EQ(bed.ui.boxes.back().text, success());

    // Nothing left to delete: the restore and the success message still come.
    bed.ui.expectMessage(Answer::Yes).expectMessage(Answer::Yes).expectMessage().expectMessage();
    CleanDukeDir::clean(s);
    EXPECT_EQ(bed.ui.boxes.back().caption, "Files Successfully Removed...");
}

TEST_F(CleanDukeDirTest, AProtectedUserConMeetsTheRestoresRefusal) {
    // Protecting user.con lets it survive the deletions, and the restore then refuses to overwrite
    // it.
    s.limitList.entries = {"user.con"};
    const std::string userCon = bed.read("game/USER.CON");
    bed.ui.expectMessage(Answer::Yes).expectMessage(Answer::Yes).expectMessage().expectMessage();
    CleanDukeDir::clean(s);
    ASSERT_EQ(bed.ui.boxes.size(), 4u);
    EXPECT_EQ(bed.ui.boxes[2].text.rfind("Vantrel will not overwrite any DeLimited Files.", 0), 0u);
    EXPECT_EQ(bed.ui.boxes[3].text, success());
    EXPECT_EQ(bed.read("game/USER.CON"), userCon);
    // The refused restore leaves no copy in the tool folder.
    EXPECT_FALSE(bed.fs.exists(bed.path("app/user.con")));
}

TEST_F(CleanDukeDirTest, AReadOnlyFileStopsTheDeletionsAtItsStage) {
    struct Case {
        const char* readOnly;
        const char* stage;
        Names left;
    };
    // The stages run maps, arts, vocs, wavs, mids. When a read-only file is found, it stays, every
    // file of the later stages stays, and the message names the stage and all that follow. For
    // example, with a.map read-only, even B.MAP is left; with B.MAP read-only, a.map is gone.
    const Case cases[] = {
        {"Y.WAV", "Wavs, and Midi files", {"dethtoll.mid", "other.MID", "Y.WAV"}},
        {"a.map",
         "Maps, Arts, Vocs, Wavs, and Midi files",
         {"a.map", "B.MAP", "dethtoll.mid", "other.MID", "tiles005.art", "x.voc", "Y.WAV"}},
        {"B.MAP",
         "Maps, Arts, Vocs, Wavs, and Midi files",
         {"B.MAP", "dethtoll.mid", "other.MID", "tiles005.art", "x.voc", "Y.WAV"}},
        {"other.MID", "Midi files", {"other.MID"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readOnly);
        // Each case gets a fresh bed, so no earlier deletion can hide the result.
        TestBed bed;  // each case on its own folder
        ASSERT_TRUE(bed.start());
        for (const char* name :
             {"a.map", "B.MAP", "tiles005.art", "x.voc", "Y.WAV", "dethtoll.mid", "other.MID"})
            bed.write(std::string("game/") + name, name);
        ASSERT_EQ(::chmod(bed.path(std::string("game/") + c.readOnly).c_str(), 0444), 0);
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        CleanDukeDir::clean(*bed.session);
        // After the failure there are only two boxes, so no restore is offered.
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text, "Could not remove some of the files in " +
                                            bed.path("game") +
                                            ", please check to see that none of your " + c.stage +
                                            " are set to Read Only before attempting to use "
                                            "this feature.");
        EXPECT_EQ(bed.ui.boxes[1].caption, bed.session->messageTitle);
        Names left = bed.fs.listFiles(bed.path("game"), "*.*");
        // The bed's own USER.CON and Duke3d.cfg are not part of the expected remains.
        left.erase(std::remove_if(left.begin(), left.end(),
                                  [](const std::string& n) {
                                      return equalsIgnoreCase(n, "USER.CON") ||
                                             equalsIgnoreCase(n, "Duke3d.cfg");
                                  }),
                   left.end());
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(CleanDukeDirTest, NothingOutsideTheGameFolderIsTouched) {
    // A link in the game folder goes; what it points at stays. Protected names that are no
    // file names of the folder protect nothing and reach nothing.
    bed.write("maps/outside.map", "outside");
    ASSERT_EQ(::symlink(bed.path("maps/outside.map").c_str(), bed.path("game/link.map").c_str()),
              0);
    // A relative path, a wildcard, a name in a subfolder, a blank and an empty entry spare no game
    // file and reach no other folder.
    s.limitList.entries = {"../maps/SPACEPORT.MAP", "*.map", "sub/deep.map", " ", ""};
    bed.ui.expectMessage(Answer::Yes).expectMessage(Answer::No).expectMessage();
    CleanDukeDir::clean(s);
    // The link itself is deleted as a game map.
    EXPECT_EQ(bed.fs.listFiles(bed.path("game"), "*.map"), Names{});
    EXPECT_EQ(bed.read("maps/outside.map"), "outside");
    // The maps folder still has all five of its maps, outside.map among them.
    EXPECT_EQ(bed.fs.listFiles(bed.path("maps"), "*.map").size(), 5u);
    EXPECT_EQ(bed.read("game/sub/deep.map"), "below");
}

}  // namespace
}  // namespace vt::test
