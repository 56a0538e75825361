/*
 * Tests Restore user.con, which after a Yes copies the game version's pristine USER.CON from the
 * tool's folder into the game folder and reloads the level table from it. Version 1.3D takes
 * CONRestore.VT, while 1.4 and 1.5 take CONPlutonium.VT; the fixtures give the copies different
 * level counts, so the result shows which one was used. Each test starts a bed, queues the answers
 * the fake UI gives its message boxes and calls RestoreUserCon::restore. It then checks the
 * recorded boxes, the file bytes, the level table and the Maps window's busy changes. Refusals and
 * failures must leave USER.CON and the table as they were, and the link test puts
 * EpisodeCreation::click under the same guard.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FaultyBed.h"
#include "FolderSnapshot.h"
#include "GameFixtures.h"
#include "GameLevelNames.h"
#include "PermissionBitsHonoured.h"
#include "TestBed.h"
#include "episode_core/EpisodeCreation.h"
#include "maps_section/MapEntries.h"
#include "maps_section/MapFolder.h"
#include "maps_section/RestoreUserCon.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

// Tail of the confirmation question; the tests put the game folder path before it, and lone CRs
// break its lines.
const std::string kQuestionEnd =
    "/USER.CON!  Are you sure you want to do this?\r\rNOTE:  Your work will not be backed up by "
    "Vantrel.";
// Text shown after a Yes when USER.CON is on the DeLimiter list.
const std::string kProtected =
    "Vantrel will not overwrite any DeLimited Files.  You have selected to NOT remove the "
    "USER.CON file.  In order for Vantrel to make changes to your User.Con file, you will have "
    "to remove this item from the DeLimiter list.";
// Text of the last box after a successful restore.
const std::string kSuccess =
    "Successfully restored all changes made to your user.con file to their defaults.";

// A pristine copy told apart from the other version's by its level count.
std::string pristineOf(int levels) {
    return fixtures::userCon(levels);
}

// Every row of the level table, all six fields.
std::vector<std::string> rowsOf(const LevelTable& table) {
    // Joining the six fields with "|" makes a change in any field, or a row added or dropped, show
    // as a difference between two vectors.
    std::vector<std::string> rows;
    for (const auto& row : table.rows())
        rows.push_back(std::string(row.volume) + "|" + std::string(row.level) + "|" +
                       std::string(row.map) + "|" + std::string(row.parTime) + "|" +
                       std::string(row.designersTime) + "|" + std::string(row.title));
    return rows;
}

TEST(RestoreUserCon, PutsTheVersionsPristineCopyBackAndReloadsTheLevelTable) {
    struct Case {
        const char* version;
        int pristineLevels;  // CONRestore.VT gets 33 levels, CONPlutonium.VT 44
    };
    for (const Case& c : {Case{"1.3D", 33}, Case{"1.4", 44}, Case{"1.5", 44}}) {
        SCOPED_TRACE(c.version);
        TestBed bed(c.version, 20);
        bed.write("app/CONRestore.VT", pristineOf(33));
        bed.write("app/CONPlutonium.VT", pristineOf(44));
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        // insertDefaultEntry fills slot 0, so row 0's title counts as one the user set, and
        // setTitle then changes it before the restore.
        MapEntries::insertDefaultEntry(s);
        s.levelTable.setTitle(0, "MY OWN TITLE");
        // The slots are copied so the checks below can show that the restore leaves mapName,
        // newMaps and nextSlot alone.
        const MapSlots slotsBefore = s.maps;

        // The Yes answers the question; the second queued box is the success message.
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        RestoreUserCon::restore(s);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[0].text,
                  "Restoring user.con will overwrite " + bed.path("game") + kQuestionEnd);
        EXPECT_EQ(bed.ui.boxes[0].caption, "Restoring user.con file...");
        EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::YesNo);
        EXPECT_EQ(bed.ui.boxes[1].text, kSuccess);
        EXPECT_EQ(bed.ui.boxes[1].caption, "User.con restored successfully...");
        EXPECT_EQ(bed.read("game/USER.CON"), pristineOf(c.pristineLevels));
        EXPECT_EQ(s.levelTable.rowCount(), c.pristineLevels);
        // The filled slot keeps the title the user gave it; the others take the restored ones.
        EXPECT_EQ(s.levelTable.rows()[0].title, "MY OWN TITLE");
        EXPECT_EQ(s.levelTable.rows()[1].title, fixtures::levelTitle(1));
        EXPECT_EQ(s.levelTable.rows().size(), static_cast<std::size_t>(c.pristineLevels));
        // The slots, their lines and the staged files stay as they were.
        EXPECT_EQ(s.maps.mapName, slotsBefore.mapName);
        EXPECT_EQ(s.maps.newMaps, slotsBefore.newMaps);
        EXPECT_EQ(s.maps.nextSlot, slotsBefore.nextSlot);
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
        // The last busy change turns the Maps hourglass off, after it was turned on for the
        // restore.
        EXPECT_EQ(bed.ui.busyChanges.back(), std::make_pair(Window::Maps, false));

        // A second restore gives the same file and the same table.
        const LevelTable first = s.levelTable;
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        RestoreUserCon::restore(s);
        EXPECT_EQ(bed.read("game/USER.CON"), pristineOf(c.pristineLevels));
        ASSERT_EQ(s.levelTable.rowCount(), first.rowCount());
        for (std::size_t i = 0; i < first.rows().size(); ++i) {
            EXPECT_EQ(s.levelTable.rows()[i].title, first.rows()[i].title);
            EXPECT_EQ(s.levelTable.rows()[i].level, first.rows()[i].level);
        }
    }
}

// What the titles list shows after a restore is what Create Episode writes: a slot filled
// before the restore keeps the title the user gave it, the others take the pristine ones
// (here the game's USER.CON has titles of its own, which the restore drops).
TEST(RestoreUserCon, TheTitlesListShowsWhatCreateEpisodeThenWrites) {
    // Every level line of the game's USER.CON gets " OF THE MOD" appended, so titles read from the
    // game's file can be told apart from the pristine ones.
    TestBed bed;
    std::string modded;
    for (const std::string& line : splitLines(fixtures::userCon(44)))
        modded += line + (LevelTable::isLevelLine(line) ? " OF THE MOD\r\n" : "\r\n");
    bed.write("game/USER.CON", modded);
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    MapFolder::pointAt(s, bed.path("maps"));
    // The queued input becomes the title of the entry that addMapEntry adds, which shows as E1L1.
    bed.ui.expectInput("My own title");
    MapEntries::addMapEntry(s, 1);
    MapEntries::insertDefaultEntry(s);
    // Before the restore, the entry from insertDefaultEntry shows the modded title read from the
    // game's file.
    ASSERT_EQ(s.maps.newMaps,
              (std::vector<std::string>{"E1L1: MY OWN TITLE",
                                        "E1L2: " + fixtures::levelTitle(1) + " OF THE MOD"}));

    bed.ui.expectMessage(Answer::Yes).expectMessage();
    RestoreUserCon::restore(s);
    ASSERT_EQ(bed.ui.boxes.back().text, kSuccess);
    // The restored file equals CONPlutonium.VT byte for byte.
    EXPECT_EQ(bed.read("game/USER.CON"), bed.read("app/CONPlutonium.VT"));
    bed.ui.expectMessage(Answer::Yes).expectMessage();
    // Create Episode is then confirmed with Yes and must report that it finished.
    EpisodeCreation::click(s);
    ASSERT_EQ(bed.ui.boxes.back().text.rfind("Finished editing ", 0), 0u);

    // gameLevelNames reads the titles back from the written file; each keeps its trailing CR,
    // hence the "\r" added in the comparisons.
    const auto written = gameLevelNames(bed.read("game/USER.CON"));
    ASSERT_EQ(written.size(), s.maps.newMaps.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        // A shown entry reads "E1L1: TITLE", and the text after its first blank is the title.
        const std::string shown = s.maps.newMaps[i].substr(s.maps.newMaps[i].find(' ') + 1);
        EXPECT_EQ(written[i].title, shown + "\r") << i;
    }
    EXPECT_EQ(written[0].title, "MY OWN TITLE\r");
    // Entry 1 was filled before the restore, so it keeps the modded title it showed; entry 2 takes
    // its title from the pristine copy.
    EXPECT_EQ(written[1].title, fixtures::levelTitle(1) + " OF THE MOD\r");
    EXPECT_EQ(written[2].title, fixtures::levelTitle(2) + "\r");
}

// No case may change USER.CON, reload the 44-row table or touch the hourglass. The read-only case
// is refused before any question, and both No cases stop at the question. The protected case is
// refused after the Yes, with its capitals matching the lower-case file name.
TEST(RestoreUserCon, RefusalsAndNoChangeNothing) {
    struct Case {
        const char* what;
        bool readOnly;
        std::vector<std::string> protectedNames;
        std::vector<Answer> answers;
        std::vector<std::string> captions;  // empty: the random caption
    };
    const Case cases[] = {
        {"read-only: no question", true, {}, {Answer::Ok}, {"Read Only Error!"}},
        {"No", false, {}, {Answer::No}, {"Restoring user.con file..."}},
        {"No while protected", false, {"user.con"}, {Answer::No}, {"Restoring user.con file..."}},
        {"protected in capitals",
         false,
         {"x.map", "USER.CON"},
         {Answer::Yes, Answer::Ok},
         {"Restoring user.con file...", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBed bed;
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        const std::string edited = fixtures::userCon(12);
        bed.write("game/USER.CON", edited);
        if (c.readOnly) {
            // Clearing every write bit makes the read-only check fire before the question is
            // asked.
            ASSERT_EQ(::chmod(bed.path("game/USER.CON").c_str(), 0444), 0);
        }
        s.limitList.entries = c.protectedNames;
        const int drawsBefore = bed.random.drawCount;
        // One answer is queued for each box the case expects.
        for (Answer answer : c.answers) bed.ui.expectMessage(answer);
        RestoreUserCon::restore(s);
        ASSERT_EQ(bed.ui.boxes.size(), c.captions.size());
        for (std::size_t i = 0; i < c.captions.size(); ++i)
            EXPECT_EQ(bed.ui.boxes[i].caption,
                      c.captions[i].empty() ? s.messageTitle : c.captions[i]);
        if (c.readOnly) {
            EXPECT_EQ(bed.ui.boxes[0].text,
                      bed.path("game") +
                          "/USER.CON is set to ReadOnly.  You will need to change the attributes "
                          "for USER.CON to allow Vantrel to alter it's contents.");
            // The read-only box has a fixed caption and takes no draw from bed.random.
            EXPECT_EQ(bed.random.drawCount, drawsBefore);
        }
        // Only the protected case queues two answers, and its second box is kProtected.
        if (c.answers.size() == 2) {
            EXPECT_EQ(bed.ui.boxes[1].text, kProtected);
        }
        EXPECT_EQ(bed.read("game/USER.CON"), edited);
        // The table still has 44 rows, not the 12 of the file on disk, so it was not reloaded.
        EXPECT_EQ(s.levelTable.rowCount(), 44);
        EXPECT_TRUE(bed.ui.busyChanges.empty());
    }
}

// For 1.3D the message gives the app path with CONRestore.VT in both places. For 1.5 it names the
// full path first and the bare CONPlutonium.VT at the end.
TEST(RestoreUserCon, AMissingPristineCopyNamesItForTheGameVersion) {
    struct Case {
        const char* version;
        const char* missing;
        std::string (*text)(const std::string& app);
    };
    const Case cases[] = {
        {"1.3D", "app/CONRestore.VT",
         [](const std::string& app) {
             return "Vantrel was unable to restore your User.con file settings.  Check to see "
                    "that " +
                    app +
                    "/CONRestore.VT was not erased, or moved.  NOTE: You can replace this file "
                    "if it is missing by renaming a known good backup of Duke's USER.CON to " +
                    app + "/CONRestore.VT";
         }},
        {"1.5", "app/CONPlutonium.VT",
         [](const std::string& app) {
             return "Vantrel was unable to restore your User.con file settings.  Check to see "
                    "that " +
                    app +
                    "/CONPlutonium.VT was not erased, or moved.  NOTE: You can replace this file "
                    "if it is missing by renaming a known good backup of Plutonium Pack's "
                    "USER.CON to CONPlutonium.VT";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        TestBed bed(c.version);
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        // Deletes the pristine copy the bed put in place at start, after start has run.
        ASSERT_EQ(::unlink(bed.path(c.missing).c_str()), 0);
        const std::string edited = fixtures::userCon(7);
        bed.write("game/USER.CON", edited);
        // A typed title on row 3 must survive, which shows the table was not reloaded.
        s.levelTable.setTitle(3, "TYPED");
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        RestoreUserCon::restore(s);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text, c.text(bed.path("app")));
        EXPECT_EQ(bed.ui.boxes[1].caption, s.messageTitle);
        EXPECT_EQ(bed.read("game/USER.CON"), edited);
        EXPECT_EQ(s.levelTable.rows()[3].title, "TYPED");
        // The failure is shown under the hourglass, which then goes.
        EXPECT_EQ(bed.ui.busyChanges, (std::vector<std::pair<Window, bool>>{
                                          {Window::Maps, true}, {Window::Maps, false}}));
    }
}

// With USER.CON deleted the restore still succeeds. The file, read back as user.con, equals the
// pristine copy, and the table reloads with 44 rows.
TEST(RestoreUserCon, AMissingUserConIsPutInPlace) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    ASSERT_EQ(::unlink(bed.path("game/USER.CON").c_str()), 0);
    bed.ui.expectMessage(Answer::Yes).expectMessage();
    RestoreUserCon::restore(*bed.session);
    EXPECT_EQ(bed.ui.boxes.back().text, kSuccess);
    EXPECT_EQ(bed.read("game/user.con"), bed.read("app/CONPlutonium.VT"));
    EXPECT_EQ(bed.session->levelTable.rowCount(), 44);
}

// A pristine copy that is there but cannot be put in place is not called missing: the
// message names the file that failed and the reason, the way Create Episode says it, and
// USER.CON and the whole level table stay as they were (its rows, not only a title; the
// pristine copies hold fewer levels, so a table read again from them would show). The real file
// layer refuses; a game folder without a write bit refuses also as root here, since the test holds
// itself to the permission bits.
TEST(RestoreUserCon, ACopyThatFailsNamesTheFileAndTheReason) {
    // Three ways the copy fails after a Yes: a USER.CON that is read-only with the hidden
    // attribute set, a game folder without write bits, and a folder where the pristine copy should
    // be.
    enum class Refusal { ReadOnlyAndHidden, ReadOnlyGameFolder, PristineIsAFolder };
    struct Case {
        const char* what;
        const char* version;
        Refusal refusal;
        std::string (*text)(const TestBed& bed);
    };
    const Case cases[] = {
        {"read-only and hidden USER.CON passes the read-only test", "1.3D",
         Refusal::ReadOnlyAndHidden,
         [](const TestBed& bed) {
             return "Vantrel could not write " + bed.path("game/USER.CON") + "\r" +
                    bed.path("game/USER.CON") + ": the file is read-only";
         }},
        {"read-only game folder", "1.5", Refusal::ReadOnlyGameFolder,
         [](const TestBed& bed) {
             return "Vantrel could not write " + bed.path("game/USER.CON") + "\r" +
                    bed.path("game") + ": Vantrel cannot make a new file in this folder (" +
                    std::strerror(EACCES) +
                    "), and it writes the new USER.CON there before it replaces the old one";
         }},
        {"a folder where the pristine copy should be", "1.4", Refusal::PristineIsAFolder,
         [](const TestBed& bed) {
             return "Vantrel could not read " + bed.path("app/CONPlutonium.VT") + "\r" +
                    bed.path("app/CONPlutonium.VT") + ": is a folder";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultyBed bed(c.version);
        ASSERT_TRUE(bed.startFaulty());
        Session& s = bed.faulty;
        const std::string edited = fixtures::userCon(9);
        bed.write("game/USER.CON", edited);
        // Pristine copies of 40 levels differ from the 44-row table, so any reload would change
        // the rows checked below.
        bed.write("app/CONRestore.VT", pristineOf(40));
        bed.write("app/CONPlutonium.VT", pristineOf(40));
        s.levelTable.setTitle(2, "TYPED");
        const std::vector<std::string> rows = rowsOf(s.levelTable);
        ASSERT_EQ(rows.size(), 44u);
        switch (c.refusal) {
            case Refusal::ReadOnlyAndHidden:
                ASSERT_EQ(::chmod(bed.path("game/USER.CON").c_str(), 0444), 0);
                // Sets the attribute bits the faulty file layer reports for USER.CON, alongside
                // the cleared permission bits.
                bed.faultyFs.attributeValues["USER.CON"] = kReadOnly | kHidden | kArchive;
                break;
            case Refusal::ReadOnlyGameFolder:
                ASSERT_EQ(::chmod(bed.path("game").c_str(), 0555), 0);
                break;
            case Refusal::PristineIsAFolder:
                ASSERT_EQ(::unlink(bed.path("app/CONPlutonium.VT").c_str()), 0);
                ASSERT_EQ(::mkdir(bed.path("app/CONPlutonium.VT").c_str(), 0755), 0);
                break;
        }
        {
            // The guard is scoped to the restore alone and must report itself active before the
            // answers are queued.
            PermissionBitsHonoured honoured;
            ASSERT_TRUE(honoured.active());
            bed.ui.expectMessage(Answer::Yes).expectMessage();
            RestoreUserCon::restore(s);
        }
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[0].caption, "Restoring user.con file...");
        // Every failure text ends with a blank line, made of two CRs, and the line saying USER.CON
        // keeps its previous contents.
        EXPECT_EQ(bed.ui.boxes[1].text, c.text(bed) + "\r\rUSER.CON keeps its previous contents.");
        EXPECT_EQ(bed.ui.boxes[1].caption, s.messageTitle);
        EXPECT_EQ(bed.read("game/USER.CON"), edited);
        EXPECT_EQ(s.levelTable.rowCount(), 44);
        EXPECT_EQ(rowsOf(s.levelTable), rows);
        EXPECT_EQ(s.levelTable.rows()[2].title, "TYPED");
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
        ::chmod(bed.path("game").c_str(), 0755);
    }
}

// A USER.CON that is a link to one of the tool's own files is never written through: Restore
// user.con and Create Episode say so with their usual failure, naming the link and the file,
// and nothing changes. The pristine copy keeps its bytes, so a later restore is still true.
TEST(RestoreUserCon, AUserConLinkedToOneOfVantrelsOwnFilesIsNeverWrittenThrough) {
    // The same linked USER.CON is tried with Restore user.con and with Create Episode.
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "Restore user.con" : "Create Episode");
        TestBed bed("1.5");
        bed.write("app/CONRestore.VT", pristineOf(33));
        // Reached through another path to the tool's folder, and by another case of the name.
        ASSERT_EQ(::rename(bed.path("app/CONPlutonium.VT").c_str(),
                           bed.path("app/conplutonium.vt").c_str()),
                  0);
        ASSERT_EQ(::symlink(bed.path("app").c_str(), bed.path("maps/app").c_str()), 0);
        // In the restore case the link leads to CONRestore.VT, not the copy 1.5 restores from, so
        // the refusal is not limited to the source of the copy.
        const std::string pristine =
            restore ? bed.path("app/CONRestore.VT") : bed.path("maps/app/conplutonium.vt");
        ASSERT_EQ(::unlink(bed.path("game/USER.CON").c_str()), 0);
        ASSERT_EQ(::symlink(pristine.c_str(), bed.path("game/USER.CON").c_str()), 0);
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        MapEntries::insertDefaultEntry(s);
        s.stats.setValue(BarGroup::PlayOpt, 0, 250);  // a USER.CON unlike the pristine copy
        // Both folders are snapshotted so that any written, added or removed file shows after the
        // refusal.
        const auto app = folderSnapshot(bed.path("app"));
        const auto game = folderSnapshot(bed.path("game"));
        const std::vector<std::string> rows = rowsOf(s.levelTable);

        bed.ui.expectMessage(Answer::Yes).expectMessage();
        if (restore)
            RestoreUserCon::restore(s);
        else
            EpisodeCreation::click(s);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        // Create Episode's message also says that no staged file was copied.
        EXPECT_EQ(bed.ui.boxes[1].text, "Vantrel could not write " + bed.path("game/USER.CON") +
                                            "\r" + bed.path("game/USER.CON") +
                                            ": the link leads to " + pristine +
                                            ", one of Vantrel's own files\r\r" +
                                            (restore ? "" : "No staged file has been copied.\r\r") +
                                            "USER.CON keeps its previous contents.");
        EXPECT_EQ(folderSnapshot(bed.path("app")), app);
        EXPECT_EQ(folderSnapshot(bed.path("game")), game);
        EXPECT_EQ(rowsOf(s.levelTable), rows);
    }
}

// USER.CON is restored, but reading it again fails: the message says so with the reason.
TEST(RestoreUserCon, AFailedReloadIsReportedAfterTheCopy) {
    FaultyBed bed("1.4");
    ASSERT_TRUE(bed.startFaulty());
    bed.write("game/USER.CON", fixtures::userCon(5));
    // Reads of USER.CON are made to fail only after start, so the copy goes through and the reload
    // that follows fails.
    bed.faultyFs.failReads.insert("USER.CON");
    bed.ui.expectMessage(Answer::Yes).expectMessage();
    RestoreUserCon::restore(bed.faulty);
    EXPECT_EQ(bed.ui.boxes.back().text, "Vantrel restored " + bed.path("game/USER.CON") +
                                            ", but could not read it again\r" +
                                            bed.path("game/USER.CON") + ": Input/output error");
    EXPECT_EQ(bed.read("game/USER.CON"), bed.read("app/CONPlutonium.VT"));
    // After the failed reload the table has no rows, unlike the refusals above, where it stays
    // whole.
    EXPECT_EQ(bed.faulty.levelTable.rowCount(), 0);
}

}  // namespace
}  // namespace vt::test
