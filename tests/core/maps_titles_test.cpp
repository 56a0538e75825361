#include <gtest/gtest.h>

#include <optional>

#include "GameFixtures.h"
#include "TestBed.h"
#include "maps_section/FavouriteMaps.h"
#include "maps_section/LevelTitles.h"
#include "maps_section/MapEntries.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

const std::string kNoLines =
    "You haven't added any maps to your Episode yet!  Use Add Map Entry, Insert Default Entry, "
    "Insert All Defaults, or Insert Favorites to add maps to your list  Make certain to "
    "highlight the map you wish to change then try again.";
const std::string kNoSelection =
    "  Highlight any Title from the list below, and try again.  Or Try right clicking over the "
    "selected Title for a faster approach.";

// A started bed with `filled` default entries.
void fill(TestBed& bed, int filled) {
    ASSERT_TRUE(bed.start());
    for (int i = 0; i < filled; ++i) MapEntries::insertDefaultEntry(*bed.session);
}

TEST(LevelTitlePopUp, OpensOnlyForTheRightButtonWithALineSelected) {
    struct Case {
        const char* name;
        int filled;
        int selected;
        bool right;
        bool opens;
    };
    const Case cases[] = {
        {"right button, line selected", 3, 1, true, true},
        {"left button", 3, 1, false, false},
        {"empty list", 0, -1, true, false},
        {"no line selected", 3, -1, true, false},
        {"selection past the lines", 3, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        fill(bed, c.filled);
        Session& s = *bed.session;
        s.maps.selectedTitle = c.selected;
        s.pendingTitle = "untouched";

        EXPECT_EQ(LevelTitles::openPopUp(s, c.right), c.opens);

        if (c.opens) {
            const std::string stored = s.levelTable.rows[1].title;
            EXPECT_EQ(s.maps.popLevelName, "Rename " + stored);
            EXPECT_EQ(s.pendingTitle, toUpper(stored));
        } else {
            EXPECT_EQ(s.maps.popLevelName, "Level Title...");
            EXPECT_EQ(s.pendingTitle, "untouched");
        }
        EXPECT_TRUE(bed.ui.boxes.empty());
    }
}

TEST(LevelTitleRename, StoresTheAnswerByTheTitleRule) {
    const std::string stored = "The Long Mixed-Case Title Of Level Two, Past 32";
    const std::string cutStored = toUpper(stored.substr(0, 32));
    const std::string forty = "abcdefghij KLMNOPQRST uvwxyzabcd EFGHIJKL";
    struct Case {
        const char* name;
        std::optional<std::string> answer;  // nothing: OK on the proposal
        std::string title;
    };
    const Case cases[] = {
        {"OK on the proposal", std::nullopt, cutStored},
        {"cancel or empty", std::string(), cutStored},
        {"new title", std::string("Rooftop brawl"), "ROOFTOP BRAWL"},
        {"40 characters", forty, toUpper(forty.substr(0, 32))},
        {"blanks only", std::string("   "), "   "},
        {"leading blanks kept", std::string("  x"), "  X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        fill(bed, 3);
        Session& s = *bed.session;
        s.levelTable.rows[1].title = stored;
        s.maps.newMaps[1] = "E1L2: " + stored;
        s.maps.mapHolder = {"held.map"};
        const auto before = s.maps;
        s.maps.selectedTitle = 1;
        ASSERT_TRUE(LevelTitles::openPopUp(s, true));
        EXPECT_EQ(s.maps.popLevelName, "Rename " + stored);  // the menu shows the stored case
        if (c.answer)
            bed.ui.expectInput(*c.answer);
        else
            bed.ui.expectInputDefault();

        LevelTitles::renamePrompt(s);

        ASSERT_EQ(bed.ui.inputs.size(), 1u);
        const std::string proposal = toUpper(stored);  // the prompt shows the upper case
        EXPECT_EQ(bed.ui.inputs[0].caption, "Rename " + proposal);
        EXPECT_EQ(bed.ui.inputs[0].prompt,
                  "Select a new Title for " + proposal +
                      ".  You may use up to 32 characters, including spaces.");
        EXPECT_EQ(bed.ui.inputs[0].defaultText, proposal);
        EXPECT_EQ(s.levelTable.rows[1].title, c.title);
        EXPECT_EQ(s.maps.newMaps[1], "E1L2: " + c.title);
        // Nothing else moves.
        EXPECT_EQ(s.maps.newMaps[0], before.newMaps[0]);
        EXPECT_EQ(s.maps.newMaps[2], before.newMaps[2]);
        EXPECT_EQ(s.maps.mapName, before.mapName);
        EXPECT_EQ(s.maps.mapHolder, before.mapHolder);
        EXPECT_EQ(s.maps.nextSlot, 3);
        EXPECT_TRUE(s.maps.insertEnabled);
        EXPECT_TRUE(bed.ui.boxes.empty());
    }
}

TEST(LevelTitleRename, PromptAndMapNameOptionsPlayNoPart) {
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option);
        TestBed bed;
        fill(bed, 2);
        Session& s = *bed.session;
        s.maps.promptRename = option;
        s.maps.useMapName = option;
        s.maps.selectedTitle = 0;
        bed.ui.expectInput("Renamed");
        LevelTitles::renameTitle(s);
        EXPECT_EQ(s.levelTable.rows[0].title, "RENAMED");
        EXPECT_EQ(s.maps.newMaps[0], "E1L1: RENAMED");
    }
}

TEST(LevelTitleRename, AFavouritesTitleBecomesUpperCaseOnCancel) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    FavouriteMaps::insertFavorites(s);  // the demo lists "Rooftop.map" first
    s.maps.selectedTitle = 0;
    ASSERT_TRUE(LevelTitles::openPopUp(s, true));
    EXPECT_EQ(s.maps.popLevelName, "Rename Rooftop.map");
    bed.ui.expectInput("");
    LevelTitles::renamePrompt(s);
    EXPECT_EQ(bed.ui.inputs[0].defaultText, "ROOFTOP.MAP");
    EXPECT_EQ(s.levelTable.rows[0].title, "ROOFTOP.MAP");
    EXPECT_EQ(s.maps.newMaps[0], "E1L1: ROOFTOP.MAP");
    EXPECT_EQ(s.maps.mapName[0], "Rooftop.map");
}

TEST(LevelTitleButton, TellsWhenThereIsNoLineOrNoSelection) {
    struct Case {
        const char* name;
        int filled;
        int selected;
        std::string text;
    };
    const Case cases[] = {
        {"no line", 0, -1, kNoLines},
        {"no selection", 2, -1, kNoSelection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        fill(bed, c.filled);
        Session& s = *bed.session;
        s.maps.selectedTitle = c.selected;
        const auto titles = test::titlesOf(s.levelTable);
        const int draws = bed.random.drawCount;
        bed.ui.expectMessage();

        LevelTitles::renameTitle(s);

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, c.text);
        EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::Ok);
        EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
        EXPECT_GT(bed.random.drawCount, draws);  // a fresh caption
        EXPECT_TRUE(bed.ui.inputs.empty());
        EXPECT_EQ(test::titlesOf(s.levelTable), titles);
    }
}

TEST(LevelTitleButton, RenamesTheSelectedLineNotTheLast) {
    TestBed bed;
    fill(bed, 4);
    Session& s = *bed.session;
    s.maps.selectedTitle = 2;
    const std::string stored = s.levelTable.rows[2].title;
    bed.ui.expectInput("Mid level");
    LevelTitles::renameTitle(s);
    EXPECT_EQ(bed.ui.inputs[0].caption, "Rename " + toUpper(stored));
    EXPECT_EQ(s.maps.popLevelName, "Rename " + stored);
    EXPECT_EQ(s.maps.newMaps[2], "E1L3: MID LEVEL");
    EXPECT_EQ(s.maps.newMaps[3], "E1L4: " + s.levelTable.rows[3].title);
}

TEST(LevelTitleRename, ALineWithoutALevelRowIsReportedAndNothingChanges) {
    // A level table reloaded with fewer rows than NewMaps has lines.
    TestBed bed;
    fill(bed, 3);
    Session& s = *bed.session;
    s.levelTable.rows.resize(2);
    const auto lines = s.maps.newMaps;
    s.maps.selectedTitle = 2;
    ASSERT_TRUE(LevelTitles::openPopUp(s, true));  // the pop-up still offers music
    EXPECT_EQ(s.maps.popLevelName, "Rename ");
    bed.ui.expectMessage();

    LevelTitles::renamePrompt(s);

    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "E1L3: has no level line in USER.CON, so its title cannot be changed.");
    EXPECT_TRUE(bed.ui.inputs.empty());
    EXPECT_EQ(s.maps.newMaps, lines);
    EXPECT_EQ(s.levelTable.rowCount(), 2);
}

TEST(LevelTitleSelection, UndoingTheSelectedLineLeavesNoneSelected) {
    TestBed bed;
    fill(bed, 3);
    Session& s = *bed.session;
    s.maps.selectedTitle = 1;
    MapEntries::undoLastEntry(s);
    EXPECT_EQ(s.maps.selectedTitle, 1);  // line 1 is still there
    MapEntries::undoLastEntry(s);
    EXPECT_EQ(s.maps.selectedTitle, -1);
    MapEntries::insertDefaultEntry(s);  // the line comes back unselected
    EXPECT_EQ(LevelTitles::selectedSlot(s), -1);
}

}  // namespace
}  // namespace vt::test
