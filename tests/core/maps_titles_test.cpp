/*
 * Tests how levels get their titles and how those titles reach USER.CON. The right-click pop-up
 * offers a rename, and TitlePrompt's rule turns typed text into a stored title in upper case, cut
 * to 30 characters, in the game's character set. A title lives both in a levelTable row and in the
 * matching newMaps line "E1Ln: TITLE", so each test checks that both agree and that other rows and
 * lines stay put. pendingTitle carries the proposal from openPopUp or ask to applyRule, so those
 * calls must come first. Later tests run Create Episode and check that pasted control characters
 * cannot add lines to USER.CON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "GameFixtures.h"
#include "GameLevelNames.h"
#include "TestBed.h"
#include "episode_core/EpisodeCreation.h"
#include "maps_section/FavouriteMaps.h"
#include "maps_section/LevelTitles.h"
#include "maps_section/MapEntries.h"
#include "maps_section/MapFolder.h"
#include "maps_section/TitlePrompt.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

// Box text for the title button when the list has no lines.
const std::string kNoLines =
    "You haven't added any maps to your Episode yet!  Use Add Map Entry, Insert Default Entry, "
    "Insert All Defaults, or Insert Favorites to add maps to your list  Make certain to "
    "highlight the map you wish to change then try again.";
// Box text for the title button when lines exist but none is selected; it starts with two blanks.
const std::string kNoSelection =
    "  Highlight any Title from the list below, and try again.  Or Try right clicking over the "
    "selected Title for a faster approach.";

// A started bed with `filled` default entries.
void fill(TestBed& bed, int filled) {
    ASSERT_TRUE(bed.start());
    // Each call appends the next default entry, so filled entries occupy slots 0 to filled-1.
    for (int i = 0; i < filled; ++i) MapEntries::insertDefaultEntry(*bed.session);
}

// openPopUp returns its first menu entry only for the right button with a selection inside the
// list, and it touches pendingTitle only then.
TEST(LevelTitlePopUp, OpensOnlyForTheRightButtonWithALineSelected) {
    struct Case {
        const char* name;
        int filled;
        int selected;
        bool right;
        bool opens;
    };
    // With three lines, selection 3 is one past the last valid index, 2.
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
        // A sentinel value, so the cases that must not open can show pendingTitle was left alone.
        s.pendingTitle = "untouched";

        const auto firstEntry = LevelTitles::openPopUp(s, c.right, c.selected);

        EXPECT_EQ(firstEntry.has_value(), c.opens);
        if (c.opens) {
            // The menu entry shows the stored case, while pendingTitle receives the upper-case
            // form.
            const std::string stored(s.levelTable.rows()[1].title);
            EXPECT_EQ(firstEntry, "Rename " + stored);
            EXPECT_EQ(s.pendingTitle, toUpper(stored));
        } else {
            EXPECT_EQ(s.pendingTitle, "untouched");
        }
        // Opening or not, the pop-up never shows a message box.
        EXPECT_TRUE(bed.ui.boxes.empty());
    }
}

TEST(TitleRule, TheTypedTitleInTheGamesSetCutTo30CharactersInUpperCase) {
    // Mixed case and longer than 30 characters, so an empty answer shows the stored title being
    // both cut and raised.
    const std::string stored = "The Long Mixed-Case Title Of Level Two, Past 30";
    const std::string forty = "abcdefghij KLMNOPQRST uvwxyzabcd EFGHIJKL";
    // Each of these letters takes two bytes in UTF-8. The "40 accented characters" case adds 30
    // ASCII characters; cutting at 30 characters keeps the 10 accented letters and the first 20
    // ASCII letters, each as one byte.
    const std::string tenAccented = "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";
    struct Case {
        const char* name;
        std::string answer;  // as typed, in UTF-8
        std::string title;   // Windows-1252 bytes
    };
    // The cut happens only past 30 characters (29 and 30 stay whole, 31 and 32 lose the rest).
    // Blanks are kept, not trimmed. Characters with no place in the set become '?'.
    const Case cases[] = {
        {"cancel or empty: the stored title", "", toUpper(stored.substr(0, 30))},
        {"40 characters", forty, toUpper(forty.substr(0, 30))},
        {"29 characters", std::string(29, 'q'), std::string(29, 'Q')},
        {"exactly 30", std::string(30, 'q'), std::string(30, 'Q')},
        {"31 characters", std::string(31, 'q'), std::string(30, 'Q')},
        {"32 characters", std::string(32, 'q'), std::string(30, 'Q')},
        {"blanks only", "   ", "   "},
        {"blanks around kept", "  x ", "  X "},
        {"accented small letters", "f\u00eate \u00e9\u00ff\u0161\u0153\u017e \u00df\u00b5",
         "F\xCATE \xC9\x9F\x8A\x8C\x8E \xDF\xB5"},
        {"40 accented characters", tenAccented + "abcdefghijklmnopqrstuvwxyz0123",
         std::string(10, '\xC9') + "ABCDEFGHIJKLMNOPQRST"},
        {"outside the set", "\u03a9mega \u2603 \U0001F600 \u20ac", "?MEGA ? ? \x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        fill(bed, 3);
        Session& s = *bed.session;
        s.levelTable.setTitle(1, stored);
        // Snapshots of rows 0 and 2 and their lines, to show the rule writes only the slot it is
        // given.
        const auto before = s.maps.newMaps;
        const auto titles = test::titlesOf(s.levelTable);
        bed.ui.expectInput(c.answer);

        // ask stores the answer in pendingTitle; applyRule then writes row 1's title and its
        // newMaps line from it.
        s.pendingTitle = TitlePrompt::ask(s, "PROPOSAL");
        TitlePrompt::applyRule(s, 1);

        EXPECT_EQ(s.levelTable.rows()[1].title, c.title);
        // Index 1 is the second level, hence the E1L2 prefix.
        EXPECT_EQ(s.maps.newMaps[1], "E1L2: " + c.title);
        EXPECT_EQ(s.maps.newMaps[0], before[0]);
        EXPECT_EQ(s.maps.newMaps[2], before[2]);
        EXPECT_EQ(s.levelTable.rows()[0].title, titles[0]);
        EXPECT_EQ(s.levelTable.rows()[2].title, titles[2]);
    }
}

TEST(LevelTitleRename, StoresTheAnswerInTheSelectedSlot) {
    const std::string stored = "The Long Mixed-Case Title Of Level Two, Past 30";
    const std::string cutStored = toUpper(stored.substr(0, 30));
    struct Case {
        const char* name;
        std::optional<std::string> answer;  // nothing: OK on the proposal
        std::string title;
    };
    // The rule itself is tabled on the prompt above; these show the rename reaches it.
    const Case cases[] = {
        {"OK on the proposal", std::nullopt, cutStored},
        {"cancel or empty", std::string(), cutStored},
        {"new title", std::string("Rooftop brawl"), "ROOFTOP BRAWL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        fill(bed, 3);
        Session& s = *bed.session;
        s.levelTable.setTitle(1, stored);
        // The line first holds the uncut mixed-case title, so a rewrite by the rename is visible.
        s.maps.newMaps[1] = "E1L2: " + stored;
        // A known mapHolder, to show the rename leaves the music list alone.
        s.maps.mapHolder = {"held.map"};
        const auto before = s.maps;
        // The menu shows the stored case.
        EXPECT_EQ(LevelTitles::openPopUp(s, true, 1), "Rename " + stored);
        // nullopt accepts the prompt's default with OK; this differs from an empty answer, which
        // the rule also turns into the stored title.
        if (c.answer)
            bed.ui.expectInput(*c.answer);
        else
            bed.ui.expectInputDefault();

        LevelTitles::renamePrompt(s, 1);

        ASSERT_EQ(bed.ui.inputs.size(), 1u);
        const std::string proposal = toUpper(stored);  // the prompt shows the upper case
        // Caption, prompt and default show the whole upper-case title, uncut; the 30-character cut
        // applies only when storing.
        EXPECT_EQ(bed.ui.inputs[0].caption, "Rename " + proposal);
        EXPECT_EQ(bed.ui.inputs[0].prompt,
                  "Select a new Title for " + proposal +
                      ".  You may use up to 30 characters, including spaces.");
        EXPECT_EQ(bed.ui.inputs[0].defaultText, proposal);
        EXPECT_EQ(s.levelTable.rows()[1].title, c.title);
        EXPECT_EQ(s.maps.newMaps[1], "E1L2: " + c.title);
        // Nothing else moves.
        EXPECT_EQ(s.maps.newMaps[0], before.newMaps[0]);
        EXPECT_EQ(s.maps.newMaps[2], before.newMaps[2]);
        EXPECT_EQ(s.maps.mapName, before.mapName);
        EXPECT_EQ(s.maps.mapHolder, before.mapHolder);
        // Three fills leave nextSlot at 3, and a rename must not move it.
        EXPECT_EQ(s.maps.nextSlot, 3);
        EXPECT_TRUE(s.maps.insertEnabled);
        EXPECT_TRUE(bed.ui.boxes.empty());
    }
}

TEST(LevelTitleRename, PromptAndMapNameOptionsPlayNoPart) {
    // Both option settings must give the same result, so neither option changes what the rename
    // stores.
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option);
        TestBed bed;
        fill(bed, 2);
        Session& s = *bed.session;
        s.maps.promptRename = option;
        s.maps.useMapName = option;
        bed.ui.expectInput("Renamed");
        LevelTitles::renameTitle(s, 0);
        EXPECT_EQ(s.levelTable.rows()[0].title, "RENAMED");
        EXPECT_EQ(s.maps.newMaps[0], "E1L1: RENAMED");
    }
}

// A favourite's title keeps its file name's case in the list and menu, but a rename with an empty
// answer stores it in upper case; mapName keeps the original spelling.
TEST(LevelTitleRename, AFavouritesTitleBecomesUpperCaseOnCancel) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    FavouriteMaps::insertFavorites(s);  // the demo lists "Rooftop.map" first
    EXPECT_EQ(LevelTitles::openPopUp(s, true, 0), "Rename Rooftop.map");
    bed.ui.expectInput("");
    LevelTitles::renamePrompt(s, 0);
    EXPECT_EQ(bed.ui.inputs[0].defaultText, "ROOFTOP.MAP");
    EXPECT_EQ(s.levelTable.rows()[0].title, "ROOFTOP.MAP");
    EXPECT_EQ(s.maps.newMaps[0], "E1L1: ROOFTOP.MAP");
    EXPECT_EQ(s.maps.mapName[0], "Rooftop.map");
}

TEST(LevelTitleRename, ATitleOfTheGamesSetIsProposedInCapitalsAsUtf8AndWrittenBackAsBytes) {
    struct Case {
        const char* name;
        std::string title;     // as USER.CON holds it
        std::string proposal;  // as the prompt shows it
        std::string stored;    // after OK on the proposal
    };
    const Case cases[] = {
        // Capitals already, with the bytes the set leaves unused and the two letters
        // without a capital: kept byte for byte.
        {"capitals", "CAF\xC9 \x80 \x8A\x9F \x81\x8D\x8F\x90\x9D \xDF\xB5",
         "CAF\u00c9 \u20ac \u0160\u0178 \u0081\u008d\u008f\u0090\u009d \u00df\u00b5",
         "CAF\xC9 \x80 \x8A\x9F \x81\x8D\x8F\x90\x9D \xDF\xB5"},
        // Small accented letters from a hand-edited USER.CON: proposed in their capitals.
        {"small letters", "f\xEAte \xE9\xFF\x9A\x9C\x9E \xDF",
         "F\u00caTE \u00c9\u0178\u0160\u0152\u017d \u00df", "F\xCATE \xC9\x9F\x8A\x8C\x8E \xDF"},
    };
    // Keeps only the "definelevelname" lines, so the comparison ignores whatever else Create
    // Episode writes into USER.CON.
    const auto levelLines = [](const std::string& bytes) {
        std::vector<std::string> found;
        for (const auto& line : splitLines(bytes))
            if (startsWith(line, "definelevelname")) found.push_back(line);
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        std::string con = fixtures::userCon(44);
        // The fixture's first level title is swapped for the case's bytes in both the game's
        // USER.CON and the app's copy, before the bed starts and loads them.
        const auto at = con.find(fixtures::levelTitle(0));
        ASSERT_NE(at, std::string::npos);
        con.replace(at, fixtures::levelTitle(0).size(), c.title);
        bed.write("game/USER.CON", con);
        bed.write("app/CONPlutonium.VT", con);
        fill(bed, 1);
        Session& s = *bed.session;
        // The title is loaded byte for byte, without translation.
        ASSERT_EQ(s.levelTable.rows()[0].title, c.title);
        EXPECT_EQ(LevelTitles::openPopUp(s, true, 0), "Rename " + c.title);
        bed.ui.expectInputDefault();
        LevelTitles::renamePrompt(s, 0);
        ASSERT_EQ(bed.ui.inputs.size(), 1u);
        // The proposal is shown as UTF-8 capitals, while the stored title goes back to single-byte
        // form.
        EXPECT_EQ(bed.ui.inputs[0].defaultText, c.proposal);
        EXPECT_EQ(bed.ui.inputs[0].caption, "Rename " + c.proposal);
        EXPECT_EQ(s.levelTable.rows()[0].title, c.stored);

        // Create Episode writes the stored bytes into the level line, the others as they were.
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        EpisodeCreation::click(s);
        std::string expected = con;
        // Replaces from the same offset for c.title's length, because the title now sits where
        // levelTitle(0) stood.
        expected.replace(at, c.title.size(), c.stored);
        EXPECT_EQ(levelLines(bed.read("game/USER.CON")), levelLines(expected));
    }
}

// The number of lines of a USER.CON, and of its lines that set MAXPLAYERHEALTH (in any case).
std::pair<std::size_t, std::size_t> linesOf(const std::string& userCon) {
    const auto lines = splitLines(userCon);
    // Raising the line first makes the match ignore case.
    const auto health = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return startsWith(toUpper(line), "DEFINE MAXPLAYERHEALTH");
    });
    return {lines.size(), static_cast<std::size_t>(health)};
}

// A pasted answer with line breaks must not add a line to USER.CON; each control character becomes
// one '?', and the line count and MAXPLAYERHEALTH count stay the same.
TEST(TitleControlCharacters, BecomeQuestionMarksAndUserConKeepsItsLines) {
    enum class Way { AddMapEntry, Rename };
    struct Case {
        const char* name;
        Way way;
        std::string answer;  // as pasted into the prompt
        std::string title;
    };
    // Kept whole, the CR LF would end the level line and put a define of its own into USER.CON.
    const std::string pasted = "AB\r\ndefine MAXPLAYERHEALTH 1";
    const Case cases[] = {
        {"title prompt, CR LF and a define", Way::AddMapEntry, pasted,
         "AB??DEFINE MAXPLAYERHEALTH 1"},
        {"title prompt, LF alone", Way::AddMapEntry, "Top\nFloor", "TOP?FLOOR"},
        {"rename, CR LF and a define", Way::Rename, pasted, "AB??DEFINE MAXPLAYERHEALTH 1"},
        {"rename, tab, escape and delete", Way::Rename, "a\tb\x1Bz\x7F!", "A?B?Z?!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        // Line count and MAXPLAYERHEALTH count before Create Episode; equality afterwards proves
        // no line was added.
        const auto before = linesOf(bed.read("game/USER.CON"));
        bed.ui.expectInput(c.answer);
        if (c.way == Way::AddMapEntry) {
            // With promptRename set, Add Map Entry asks for a title, so the scripted answer is
            // consumed there.
            s.maps.promptRename = true;
            // pointAt fills mapFiles from the folder; the index of cellblock.map is then passed as
            // the selected line.
            MapFolder::pointAt(s, bed.path("maps"));
            const auto& files = s.maps.mapFiles;
            const auto at = std::find(files.begin(), files.end(), "cellblock.map");
            ASSERT_NE(at, files.end());
            MapEntries::addMapEntry(s, static_cast<int>(at - files.begin()));
        } else {
            MapEntries::insertDefaultEntry(s);
            LevelTitles::renameTitle(s, 0);
        }
        ASSERT_EQ(bed.ui.inputs.size(), 1u);
        EXPECT_EQ(s.levelTable.rows()[0].title, c.title);
        EXPECT_EQ(s.maps.newMaps, std::vector<std::string>{"E1L1: " + c.title});

        bed.ui.expectMessage(Answer::Yes).expectMessage();
        EpisodeCreation::click(s);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        // rfind with position 0 tests whether the text starts with "Finished editing ".
        EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u) << bed.ui.boxes[1].text;
        const std::string con = bed.read("game/USER.CON");
        EXPECT_EQ(linesOf(con), before);
        // The title followed by a blank before it and CR LF after it shows it ends a level line
        // intact.
        EXPECT_NE(con.find(" " + c.title + "\r\n"), std::string::npos);  // a level line's end
    }
}

// A map file name of 45 characters, extension included, in mixed case.
const std::string kLongMapName = "Rooftop_Rumble_Of_The_Long_Named_Mod_Pt01.map";

// Every way the tool gives a level a title ends within 30 characters, which the game takes
// with either line end: the title prompt of Add Map Entry, the rename, Use Map Name and a
// favourite's file name. A favourite keeps its case, and its menu entry shows its title.
TEST(TitleLimit, EveryTitleTheToolGivesALevelIsAtMost30Characters) {
    ASSERT_EQ(kLongMapName.size(), 45u);
    // 45 characters, so every path must cut it to the first 30.
    const std::string typed = "An Answer Typed Into The Prompt Of 45 Charact";
    ASSERT_EQ(typed.size(), 45u);
    enum class Way { Prompt, Rename, UseMapName, Favourite };
    struct Case {
        const char* name;
        Way way;
        std::string title;
    };
    const Case cases[] = {
        {"the title prompt", Way::Prompt, toUpper(typed.substr(0, 30))},
        {"the rename", Way::Rename, toUpper(typed.substr(0, 30))},
        {"Use Map Name, OK on the proposal", Way::UseMapName, toUpper(kLongMapName.substr(0, 30))},
        {"a favourite's file name", Way::Favourite, kLongMapName.substr(0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        // The long map is written to the maps folder, and the ini names it, so both the folder
        // listing and Insert Favorites can find it.
        bed.write("maps/" + kLongMapName, fixtures::buildMap(1, 0, true));
        bed.write("windows/Torvane.ini",
                  fixtures::torvaneIni(bed.path("game"), {bed.path("maps/" + kLongMapName)}));
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        MapEntries::insertDefaultEntry(s);  // the title goes to the second slot
        MapFolder::pointAt(s, bed.path("maps"));
        const auto& files = s.maps.mapFiles;
        // Index of the long map among the listed files; the Prompt and UseMapName cases add that
        // line.
        const auto line =
            static_cast<int>(std::find(files.begin(), files.end(), kLongMapName) - files.begin());
        switch (c.way) {
            case Way::Prompt:
                bed.ui.expectInput(typed);
                MapEntries::addMapEntry(s, line);
                break;
            case Way::Rename:
                // A second default entry gives slot 1 a row for the rename to act on.
                MapEntries::insertDefaultEntry(s);
                bed.ui.expectInput(typed);
                LevelTitles::renameTitle(s, 1);
                break;
            case Way::UseMapName:
                s.maps.useMapName = true;
                // With useMapName set and the default accepted, the proposal is the file name,
                // raised and cut to 30 characters.
                bed.ui.expectInputDefault();
                MapEntries::addMapEntry(s, line);
                break;
            case Way::Favourite:
                FavouriteMaps::insertFavorites(s);
                // A favourite keeps its case and is cut to 30 characters, and its menu entry shows
                // that cut title.
                EXPECT_EQ(LevelTitles::openPopUp(s, true, 1), "Rename " + c.title);
                break;
        }
        // Every path ends with exactly two slots filled, so the title under test is in slot 1.
        ASSERT_EQ(s.maps.nextSlot, 2);
        EXPECT_EQ(s.levelTable.rows()[1].title, c.title);
        EXPECT_EQ(s.maps.newMaps[1], "E1L2: " + c.title);
        EXPECT_EQ(s.levelTable.rows()[0].title, fixtures::levelTitle(0));
    }
}

// Titles of 29 to 32 characters typed into the prompt, through Create Episode on a pristine
// copy with CR LF and with LF line ends: every level line written is one the game takes.
TEST(TitleLimit, EveryLevelLineCreateEpisodeWritesIsOneTheGameTakes) {
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        for (const std::size_t length : {29u, 30u, 31u, 32u}) {
            SCOPED_TRACE((lineEnd == "\n" ? "LF, " : "CR LF, ") + std::to_string(length));
            TestBed bed;
            std::string pristine = fixtures::userCon(44);
            if (lineEnd == "\n") {
                std::string bare;
                // Removing every CR gives the LF-only version of the same copy.
                for (const char c : pristine)
                    if (c != '\r') bare += c;
                pristine = bare;
            }
            bed.write("app/CONPlutonium.VT", pristine);
            bed.write("game/USER.CON", pristine);
            ASSERT_TRUE(bed.start());
            Session& s = *bed.session;
            // The pristine copy's own titles are taken as they are.
            for (const auto& name : gameLevelNames(pristine)) ASSERT_FALSE(name.refused);
            std::string typed;
            // The letters cycle from 'a', so each length gives a distinct title whose cut at 30
            // can be checked.
            for (std::size_t i = 0; i < length; ++i) typed += static_cast<char>('a' + i % 26);
            MapFolder::pointAt(s, bed.path("maps"));
            bed.ui.expectInput(typed);
            MapEntries::addMapEntry(s, 0);
            bed.ui.expectMessage(Answer::Yes).expectMessage();
            EpisodeCreation::click(s);
            ASSERT_EQ(bed.ui.boxes.size(), 2u);
            ASSERT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u);

            const auto names = gameLevelNames(bed.read("game/USER.CON"));
            // All 44 level lines are still present after the write.
            ASSERT_EQ(names.size(), 44u);
            for (const auto& name : names) EXPECT_FALSE(name.refused) << "line " << name.line;
            const std::string title = toUpper(typed.substr(0, 30));
            // In both line-end cases the first title read back carries a trailing CR after its 30
            // raised characters.
            EXPECT_EQ(names[0].title, title + "\r");
        }
    }
}

// With no lines, or no selection, the title button shows one OK box with a fresh caption and opens
// no prompt.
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
        // Snapshot of all titles, compared whole afterwards to show nothing was renamed.
        const auto titles = test::titlesOf(s.levelTable);
        const int draws = bed.random.drawCount;
        bed.ui.expectMessage();

        LevelTitles::renameTitle(s, c.selected);

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, c.text);
        EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::Ok);
        EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
        EXPECT_GT(bed.random.drawCount, draws);  // a fresh caption
        EXPECT_TRUE(bed.ui.inputs.empty());
        EXPECT_EQ(test::titlesOf(s.levelTable), titles);
    }
}

// With four lines, index 2 is renamed and index 3, the last, keeps its stored title.
TEST(LevelTitleButton, RenamesTheSelectedLineNotTheLast) {
    TestBed bed;
    fill(bed, 4);
    Session& s = *bed.session;
    const std::string stored(s.levelTable.rows()[2].title);
    bed.ui.expectInput("Mid level");
    LevelTitles::renameTitle(s, 2);
    EXPECT_EQ(bed.ui.inputs[0].caption, "Rename " + toUpper(stored));
    EXPECT_EQ(s.maps.newMaps[2], "E1L3: MID LEVEL");
    EXPECT_EQ(s.maps.newMaps[3], "E1L4: " + std::string(s.levelTable.rows()[3].title));
}

TEST(LevelTitleRename, ALineWithoutALevelRowIsReportedAndNothingChanges) {
    // A level table reloaded with fewer rows than NewMaps has lines.
    TestBed bed;
    fill(bed, 3);
    Session& s = *bed.session;
    // The table is reloaded with only two rows while newMaps still has three lines, so index 2 has
    // no row.
    s.levelTable.clear();
    s.levelTable.appendFromBytes(fixtures::userCon(2));
    const auto lines = s.maps.newMaps;
    // The pop-up still offers music.
    EXPECT_EQ(LevelTitles::openPopUp(s, true, 2), "Rename ");
    bed.ui.expectMessage();

    LevelTitles::renamePrompt(s, 2);

    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "E1L3: has no level line in USER.CON, so its title cannot be changed.");
    EXPECT_TRUE(bed.ui.inputs.empty());
    EXPECT_EQ(s.maps.newMaps, lines);
    // The message must not add rows to the table either.
    EXPECT_EQ(s.levelTable.rowCount(), 2);
}

}  // namespace
}  // namespace vt::test
