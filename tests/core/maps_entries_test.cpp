/*
 * Tests how MapEntries fills the session's episode slots from File1's maps and from the level
 * table's defaults, and how it empties them. addMapEntry first checks the selected file's name and
 * stages a copy in the work folder. It then asks for a title when promptRename is set, and writes
 * the slot's map name, its newMaps label, the row's title and the staged name in mapHolder,
 * advancing nextSlot. insertDefaultEntry and insertAllDefaults use E#L#.MAP names and the stored
 * titles and stage nothing. undoLastEntry and undoAllEntries clear slots from the end but keep
 * titles and staged files. Each case gets its own session from start, optionally given a version
 * and a number of level rows.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "GameFixtures.h"
#include "SessionTest.h"
#include "maps_section/MapEntries.h"
#include "maps_section/MapFolder.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"

namespace vt::test {
namespace {

// A session test that picks maps from the bed's folders.
class MapEntriesTest : public SessionTest {
protected:
    // Points File1 at a folder of the bed and gives the line of one of its files.
    int select(const std::string& folder, const std::string& file) {
        // Points File1 at the folder first, so the index returned is a line of that listing. A
        // missing file records a non-fatal failure and yields -1, which addMapEntry treats as no
        // selection.
        MapFolder::pointAt(*bed->session, folder);
        const auto& files = bed->session->maps.mapFiles;
        for (std::size_t k = 0; k < files.size(); ++k)
            if (files[k] == file) return static_cast<int>(k);
        ADD_FAILURE() << file << " not listed in " << folder;
        return -1;
    }

    // The bytes of a file staged in the work folder, which is temp/VTTemp under the bed.
    std::string staged(const std::string& file) const { return bed->read("temp/VTTemp/" + file); }
};

// Longer than 30 characters and in mixed case, so both the cut and the upper-casing of titles
// show.
const std::string kLongTitle = "The Long Mixed-Case Title Of Level One, Past 30";

using MapAddEntry = MapEntriesTest;
using MapStaging = MapEntriesTest;
using MapInsertDefaultEntry = MapEntriesTest;
using MapInsertAllDefaults = MapEntriesTest;
using MapUndo = MapEntriesTest;

TEST_F(MapAddEntry, ProposesTheLevelsTitleOrTheMapsNameAndStoresTheTitle) {
    struct Case {
        const char* name;
        bool prompt;
        bool useMapName;
        std::optional<std::string> answer;  // nothing: OK on the proposal
        std::string proposal;               // "" when no prompt is shown
        std::string title;
    };
    // Titles stored by addMapEntry are upper-cased and cut to 30 characters, with or without a
    // prompt.
    const std::string cutOwn = toUpper(kLongTitle.substr(0, 30));
    const std::string forty = "abcdefghij KLMNOPQRST uvwxyzabcd EFGHIJKL";
    // Cancel is an empty answer. The slot is still filled, and it gets the level's own title, cut
    // and upper-cased, even when the proposal was the map name. Without a prompt, useMapName has
    // no effect.
    const Case cases[] = {
        {"prompt, own title, OK", true, false, std::nullopt, kLongTitle, cutOwn},
        {"prompt, map name, OK", true, true, std::nullopt, "CELLBLOCK", "CELLBLOCK"},
        {"no prompt, map name option ignored", false, true, std::nullopt, "", cutOwn},
        {"no prompt", false, false, std::nullopt, "", cutOwn},
        {"cancel", true, false, std::string(), kLongTitle, cutOwn},
        {"cancel with map name", true, true, std::string(), "CELLBLOCK", cutOwn},
        // The rule itself is tabled on the title prompt; this shows the answer reaches it.
        {"40 characters", true, false, forty, kLongTitle, toUpper(forty.substr(0, 30))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session& s = start();
        s.levelTable.setTitle(0, kLongTitle);
        s.maps.promptRename = c.prompt;
        s.maps.useMapName = c.useMapName;
        int line = select(bed->path("maps"), "cellblock.map");
        // nullopt accepts the proposal; a string, even an empty one, is entered as the answer.
        if (c.prompt) {
            if (c.answer)
                bed->ui.expectInput(*c.answer);
            else
                bed->ui.expectInputDefault();
        }

        MapEntries::addMapEntry(s, line);

        if (c.prompt) {
            ASSERT_EQ(bed->ui.inputs.size(), 1u);
            // The proposal is either the row's title as stored, uncut, or the map's file name
            // upper-cased without its extension: CELLBLOCK for cellblock.map.
            EXPECT_EQ(bed->ui.inputs[0].caption, "Rename " + c.proposal);
            EXPECT_EQ(bed->ui.inputs[0].prompt,
                      "Select a new Title for " + c.proposal +
                          ".  You may use up to 30 characters, including spaces.");
            EXPECT_EQ(bed->ui.inputs[0].defaultText, c.proposal);
        } else {
            EXPECT_TRUE(bed->ui.inputs.empty());
        }
        EXPECT_EQ(s.levelTable.rows()[0].title, c.title);
        ASSERT_EQ(s.maps.newMaps.size(), 1u);
        EXPECT_EQ(s.maps.newMaps[0], "E1L1: " + c.title);
        EXPECT_EQ(s.maps.mapName[0], "cellblock.map");
        EXPECT_EQ(s.maps.nextSlot, 1);
        EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"cellblock.map"});
        // The copy in the work folder holds exactly the source's bytes.
        EXPECT_EQ(staged("cellblock.map"), bed->read("maps/cellblock.map"));
        EXPECT_EQ(s.levelTable.rows()[1].title, fixtures::levelTitle(1));  // other rows untouched
        EXPECT_FALSE(bed->ui.busy(Window::Maps));
        // The busy state was set during the command and cleared again by its end.
        EXPECT_FALSE(bed->ui.busyChanges.empty());
    }
}

TEST_F(MapAddEntry, TitlesAreShownAsUtf8AndKeptAsSingleBytes) {
    // A level title of USER.CON in the game's set, and a map whose name the file system
    // spells in UTF-8.
    const std::string title = "f\xEAte \x80 \xFF\x9A";
    const std::string shown = "F\u00caTE \u20ac \u0178\u0160";
    const std::string file = "caf\u00e9\u0153.map";
    for (bool useMapName : {false, true}) {
        SCOPED_TRACE(useMapName);
        Session& s = start();
        // The row holds single-byte text, upper-cased in that character set before the command
        // runs.
        s.levelTable.setTitle(0, Windows1252::toUpper(title));
        s.maps.useMapName = useMapName;
        bed->write("maps/" + file, fixtures::buildMap(1, 1, true));
        int line = select(bed->path("maps"), file);
        bed->ui.expectInputDefault();

        MapEntries::addMapEntry(s, line);

        ASSERT_EQ(bed->ui.inputs.size(), 1u);
        // The prompt shows UTF-8: either the stored title converted, or the file name upper-cased
        // without .map, with its é and œ upper-cased as well.
        const std::string proposal = useMapName ? "CAF\u00c9\u0152" : shown;
        EXPECT_EQ(bed->ui.inputs[0].caption, "Rename " + proposal);
        EXPECT_EQ(bed->ui.inputs[0].defaultText, proposal);
        // The stored title is the single-byte form of what was accepted, one byte per shown
        // character. For example, the name's Œ becomes 0x8C.
        const std::string stored = useMapName ? "CAF\xC9\x8C" : "F\xCATE \x80 \x9F\x8A";
        EXPECT_EQ(s.levelTable.rows()[0].title, stored);
        EXPECT_EQ(s.maps.newMaps[0], "E1L1: " + stored);
        EXPECT_EQ(s.maps.mapName[0], file);  // the file system's bytes
        EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{file});
    }
}

TEST_F(MapAddEntry, AMapWhoseNameHoldsABlankOrAControlCharacterIsRefusedAndNothingIsStaged) {
    const std::string blank =
        "its file name holds a blank.  The game reads a level line of USER.CON word by word, so "
        "it would not find this map.\r\rRename the file without blanks, then add it again.";
    const std::string control =
        "its file name holds a control character, such as a tab or a line break.  The game "
        "reads a level line of USER.CON word by word, and such a character would split the "
        "name or the line.\r\rRename the file without control characters, then add it again.";
    struct Case {
        std::string file;
        const std::string& reason;
    };
    // A blank anywhere, leading or trailing included, is refused, and so is any control character,
    // DEL (0x7F) included. A name holding both is reported as holding a blank.
    const Case cases[] = {
        {"My Map.map", blank},       {" lead.map", blank},     {"trail .map", blank},
        {"Top\nFloor.map", control}, {"Top\r.map", control},   {"tab\tmap.map", control},
        {"esc\x1B.map", control},    {"del\x7F.map", control}, {"both \t.map", blank},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Session& s = start();
        bed->write("maps/" + c.file, fixtures::buildMap(1, 1, true));
        int line = select(bed->path("maps"), c.file);
        bed->ui.expectMessage();

        MapEntries::addMapEntry(s, line);

        // The refusal is the only box shown; no prompt, no slot and no staged file follow it.
        ASSERT_EQ(bed->ui.boxes.size(), 1u);
        EXPECT_EQ(bed->ui.boxes[0].text, "Vantrel cannot add " + bed->path("maps/" + c.file) +
                                             " to your episode: " + c.reason);
        EXPECT_EQ(bed->ui.boxes[0].caption, s.messageTitle);
        EXPECT_TRUE(bed->ui.inputs.empty());
        EXPECT_EQ(s.maps.nextSlot, 0);
        EXPECT_TRUE(s.maps.newMaps.empty());
        EXPECT_TRUE(s.maps.mapHolder.empty());
        EXPECT_EQ(s.maps.mapName[0], "");
        // The work folder stays empty, so the name is checked before anything is copied.
        EXPECT_TRUE(bed->fs.listFiles(s.workFolder, "*").empty());
        EXPECT_FALSE(bed->ui.busy(Window::Maps));
    }
}

TEST_F(MapAddEntry, DoesNothingWithoutSelectionWhileDisabledOrAtTheLimit) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        // Version 1.5 with two level rows.
        Session& s = start("1.5", 2);
        MapFolder::pointAt(s, bed->path("maps"));
        // Variant 0 passes no selection, and variant 1 turns the insert buttons off. Variant 2
        // fills both rows and then turns the buttons back on, so the full slots alone must stop
        // the entry.
        const int line = variant == 0 ? -1 : 0;
        if (variant == 1) s.maps.insertEnabled = false;
        if (variant == 2) {
            MapEntries::insertAllDefaults(s);  // both rows filled: the slot limit
            s.maps.insertEnabled = true;
        }
        const int before = s.maps.nextSlot;
        MapEntries::addMapEntry(s, line);
        EXPECT_EQ(s.maps.nextSlot, before);
        // newMaps keeps one label per filled slot, so its size follows nextSlot.
        EXPECT_EQ(static_cast<int>(s.maps.newMaps.size()), before);
        EXPECT_TRUE(s.maps.mapHolder.empty());
        // insertAllDefaults stages nothing, so an empty work folder also shows that the refused
        // entry copied nothing.
        EXPECT_TRUE(bed->fs.listFiles(s.workFolder, "*").empty());
        EXPECT_TRUE(bed->ui.inputs.empty());
    }
}

TEST_F(MapAddEntry, LastSlotDisablesTheInsertButtons) {
    Session& s = start("1.3D", 2);
    s.maps.promptRename = false;
    int line = select(bed->path("maps"), "SPACEPORT.MAP");
    MapEntries::addMapEntry(s, line);
    // With one of two rows filled the buttons stay on; filling the second turns them off.
    EXPECT_TRUE(s.maps.insertEnabled);
    MapEntries::addMapEntry(s, line);
    EXPECT_FALSE(s.maps.insertEnabled);
    EXPECT_EQ(s.maps.nextSlot, 2);
    // With no prompt, slot 1 takes row 1's title.
    EXPECT_EQ(s.maps.newMaps[1], "E1L2: " + fixtures::levelTitle(1));
    EXPECT_EQ(s.maps.mapHolder, (std::vector<std::string>{"SPACEPORT.MAP", "SPACEPORT.MAP"}));
}

// The game folder does not tell names apart by case: a second map whose name matches a
// staged one that way is staged only when it is the same map.
TEST_F(MapStaging, AMapNamedLikeAStagedOneIsStagedOnlyWhenItIsTheSameMap) {
    const std::string first = fixtures::buildMap(1, 0, true);
    const std::string other = fixtures::buildMap(1, 1, true);
    // A case is refused when its bytes differ from the staged map's and its name matches
    // cellblock.map ignoring case. With equal bytes, the twin's slot takes the staged name. Adding
    // the same source path again restages its new bytes.
    const struct {
        const char* name;
        const char* folder;  // of the second map
        const char* file;
        std::string bytes;  // written there; the first map's folder when `folder` is "maps"
        bool refused;
        const char* slotName;  // the second slot's map name when it is filled
        std::string staged;    // what VTTemp/cellblock.map then holds
    } cases[] = {
        {"a different map, the same name", "maps2", "cellblock.map", other, true, "", first},
        {"a different map, a case twin", "maps2", "CellBlock.MAP", other, true, "", first},
        {"the same bytes under a case twin", "maps2", "CELLBLOCK.MAP", first, false,
         "cellblock.map", first},
        {"the same bytes from elsewhere", "maps2", "cellblock.map", first, false, "cellblock.map",
         first},
        {"the same file changed since", "maps", "cellblock.map", other, false, "cellblock.map",
         other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session& s = start();
        s.maps.promptRename = false;
        ::mkdir(bed->path("maps2").c_str(), 0777);
        // The first map, staged as cellblock.map for slot 0.
        bed->write("maps/cellblock.map", first);
        MapEntries::addMapEntry(s, select(bed->path("maps"), "cellblock.map"));
        bed->write(std::string(c.folder) + "/" + c.file, c.bytes);
        const int line = select(bed->path(c.folder), c.file);
        if (c.refused) {
            // A random draw is queued only for the cases that end in a message box.
            bed->random.draws = {0.5};
            bed->ui.expectMessage();
        }

        MapEntries::addMapEntry(s, line);

        // Either way the work folder holds one file, never a second copy under the twin's name.
        EXPECT_EQ(bed->fs.listFiles(s.workFolder, "*"), std::vector<std::string>{"cellblock.map"});
        EXPECT_EQ(staged("cellblock.map"), c.staged);
        if (c.refused) {
            ASSERT_EQ(bed->ui.boxes.size(), 1u);
            EXPECT_EQ(bed->ui.boxes[0].text,
                      "Vantrel cannot add " + bed->path(c.folder) + "/" + c.file +
                          " to your episode: a different map, " + bed->path("maps/cellblock.map") +
                          ", is already in it under the name cellblock.map.  The game folder, "
                          "like the game, does not tell file names apart by case, so one map "
                          "would replace the other there.\r\rRename one of the files, then add it "
                          "again.");
            EXPECT_EQ(bed->ui.boxes[0].caption, s.messageTitle);
            EXPECT_EQ(s.maps.nextSlot, 1);
            EXPECT_EQ(s.maps.newMaps.size(), 1u);
            EXPECT_TRUE(s.maps.mapName[1].empty());
            EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"cellblock.map"});
        } else {
            EXPECT_TRUE(bed->ui.boxes.empty());
            EXPECT_EQ(s.maps.nextSlot, 2);
            EXPECT_EQ(s.maps.mapName[1], c.slotName);
            EXPECT_EQ(s.maps.mapHolder,
                      (std::vector<std::string>{"cellblock.map", "cellblock.map"}));
        }
        EXPECT_FALSE(bed->ui.busy(Window::Maps));
    }
}

TEST_F(MapStaging, AMapListedFromTheWorkFolderIsNotCopiedButStillHeld) {
    Session& s = start();
    s.maps.promptRename = false;
    bed->write("temp/VTTemp/StagedOne.map", "our bytes");
    // Selected from the work folder itself. The file is already there, so it is held without a
    // copy and keeps its bytes as written.
    int line = select(s.workFolder, "StagedOne.map");
    MapEntries::addMapEntry(s, line);
    EXPECT_EQ(s.maps.mapName[0], "StagedOne.map");
    EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"StagedOne.map"});
    EXPECT_EQ(staged("StagedOne.map"), "our bytes");
    EXPECT_EQ(bed->fs.listFiles(s.workFolder, "*"), std::vector<std::string>{"StagedOne.map"});
    EXPECT_TRUE(bed->ui.boxes.empty());
}

TEST_F(MapStaging, AFailedCopyIsReportedAndTheSlotStaysEmpty) {
    struct Case {
        const char* name;
        bool removeSource;  // else the work folder is missing
    };
    for (const Case c : {Case{"unreadable source", true}, Case{"missing work folder", false}}) {
        SCOPED_TRACE(c.name);
        Session& s = start();
        MapEntries::insertDefaultEntry(s);  // slot 0 filled; the map goes for slot 1
        int line = select(bed->path("maps"), "HarborNt.MAP");
        // Either the source is deleted after being listed, or the work folder is removed. rmdir
        // can succeed because the default entry staged nothing there.
        if (c.removeSource)
            ASSERT_EQ(::unlink(bed->path("maps/HarborNt.MAP").c_str()), 0);
        else
            ASSERT_EQ(::rmdir(s.workFolder.c_str()), 0);
        bed->random.draws = {0.5};
        bed->ui.expectMessage();

        MapEntries::addMapEntry(s, line);

        ASSERT_EQ(bed->ui.boxes.size(), 1u);
        const auto& box = bed->ui.boxes[0];
        EXPECT_EQ(box.caption, s.messageTitle);
        EXPECT_FALSE(box.caption.empty());
        EXPECT_EQ(box.buttons, Buttons::Ok);
        EXPECT_NE(box.text.find(bed->path("maps/HarborNt.MAP")), std::string::npos);
        EXPECT_NE(box.text.find(s.workFolder), std::string::npos);
        EXPECT_NE(box.text.find("The map was not added to your episode."), std::string::npos);
        // No prompt was shown, so the copy is attempted before the title is asked for.
        EXPECT_TRUE(bed->ui.inputs.empty());
        EXPECT_EQ(s.maps.nextSlot, 1);
        ASSERT_EQ(s.maps.newMaps.size(), 1u);
        // The default entry in slot 0 survives the failure.
        EXPECT_EQ(s.maps.mapName[0], "E1L1.MAP");
        EXPECT_TRUE(s.maps.mapName[1].empty());
        EXPECT_TRUE(s.maps.mapHolder.empty());
        EXPECT_EQ(s.levelTable.rows()[1].title, fixtures::levelTitle(1));
        // The failed entry leaves the insert buttons on.
        EXPECT_TRUE(s.maps.insertEnabled);
        EXPECT_FALSE(bed->ui.busy(Window::Maps));
    }
}

// The real file layer past a file-size limit (in a child process, set up as the tool sets
// itself up): the copy of a large map fails like one on a full disk, the user is told, and
// the work folder holds nothing, not even a temporary.
TEST_F(MapStaging, AMapPastAFileSizeLimitIsReportedAndLeavesNoTemporary) {
    Session& s = start();
    bed->write("maps/HUGE.MAP", std::string(1 << 20, 'm'));
    const int line = select(bed->path("maps"), "HUGE.MAP");
    bed->random.draws = {0.5};
    // The map is 1 MiB against a 64 KiB limit. Changes made in the child do not reach this
    // process, so the lambda returns the boxes' texts, slot 0's name and nextSlot as one string.
    const std::string told = inChildWithFileSizeLimit(64 * 1024, [&] {
        bed->ui.expectMessage();
        MapEntries::addMapEntry(s, line);
        std::string report;
        for (const auto& box : bed->ui.boxes) report += box.text + "\n";
        return report + "slot 0: " + s.maps.mapName[0] + "|" + std::to_string(s.maps.nextSlot);
    });
    // The message names the source and the work folder, then the target path with the system's
    // text for EFBIG, the error a write past the file-size limit gives.
    EXPECT_EQ(told, "Vantrel could not copy " + bed->path("maps/HUGE.MAP") +
                        " into its work folder " + s.workFolder + "\r" + s.workFolder +
                        "/HUGE.MAP: " + std::strerror(EFBIG) +
                        "\r\rThe map was not added to your episode.\nslot 0: |0");
    // The work folder is left with no file at all, temporaries included.
    EXPECT_TRUE(folderSnapshot(s.workFolder).empty());
}

TEST_F(MapInsertDefaultEntry, UsesTheStoredTitleUncutAndStagesNothing) {
    Session& s = start();
    s.levelTable.setTitle(0, kLongTitle);
    // Unlike addMapEntry, this keeps the title neither cut to 30 characters nor upper-cased.
    MapEntries::insertDefaultEntry(s);
    EXPECT_EQ(s.maps.mapName[0], "E1L1.MAP");
    EXPECT_EQ(s.maps.newMaps, std::vector<std::string>{"E1L1: " + kLongTitle});
    EXPECT_EQ(s.levelTable.rows()[0].title, kLongTitle);
    EXPECT_TRUE(s.maps.mapHolder.empty());
    EXPECT_TRUE(bed->fs.listFiles(s.workFolder, "*").empty());
}

TEST_F(MapInsertAllDefaults, FillsToTheVersionsLastSlotOrTheSlotLimit) {
    struct Case {
        const char* version;
        int levels;
        int filled;
        bool enabledAfter;
    };
    // The filled count is the smaller of the rows and the version's slots: 33 for 1.3D and 44 for
    // 1.5. The buttons turn off only when every row or every slot is used. 1.3D with 44 or 50 rows
    // stops at 33 and leaves them on, and with no rows nothing is filled.
    const Case cases[] = {
        {"1.3D", 33, 33, false}, {"1.3D", 44, 33, true}, {"1.3D", 50, 33, true},
        {"1.5", 44, 44, false},  {"1.4", 33, 33, false}, {"1.5", 50, 44, false},
        {"1.5", 0, 0, true},     {"1.3D", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " with " + std::to_string(c.levels) + " rows");
        Session& s = start(c.version, c.levels);
        MapEntries::insertAllDefaults(s);
        EXPECT_EQ(s.maps.nextSlot, c.filled);
        ASSERT_EQ(static_cast<int>(s.maps.newMaps.size()), c.filled);
        EXPECT_EQ(s.maps.insertEnabled, c.enabledAfter);
        for (int i = 0; i < MapSlots::kSlotCount; ++i) {
            const auto row = static_cast<std::size_t>(i);
            if (i < c.filled) {
                // Slot i is named E(i/11+1)L(i%11+1), so slot 32 gives E3L11.MAP.
                EXPECT_EQ(s.maps.mapName[row], "E" + std::to_string(i / 11 + 1) + "L" +
                                                   std::to_string(i % 11 + 1) + ".MAP");
                EXPECT_EQ(s.maps.newMaps[row], MapSlots::label(i) + " " + fixtures::levelTitle(i));
            } else {
                EXPECT_TRUE(s.maps.mapName[row].empty()) << i;
            }
        }
        EXPECT_TRUE(s.maps.mapHolder.empty());
        EXPECT_FALSE(bed->ui.busy(Window::Maps));

        // Once the last slot is filled a second run changes nothing.
        MapEntries::insertAllDefaults(s);
        EXPECT_EQ(s.maps.nextSlot, c.filled);
    }
}

TEST_F(MapInsertAllDefaults, ContinuesAfterEntriesAlreadyMade) {
    Session& s = start("1.3D", 44);
    s.maps.promptRename = false;
    int line = select(bed->path("maps"), "cellblock.map");
    // One added map in slot 0; the defaults then fill slots 1 to 32. Names come from the slot
    // index, so slot 32 is E3L11.MAP whatever fills slot 0.
    MapEntries::addMapEntry(s, line);
    MapEntries::insertAllDefaults(s);
    EXPECT_EQ(s.maps.nextSlot, 33);
    EXPECT_EQ(s.maps.mapName[0], "cellblock.map");
    EXPECT_EQ(s.maps.mapName[32], "E3L11.MAP");
}

TEST_F(MapUndo, EmptiesSlotsFromTheEndKeepingTitlesAndStagedNames) {
    Session& s = start();
    int line = select(bed->path("maps"), "Rooftop.map");
    // The answer is stored as MY OWN TITLE in row 0.
    bed->ui.expectInput("my own title");
    MapEntries::addMapEntry(s, line);
    // The defaults fill the remaining slots up to 44, which turns the buttons off.
    MapEntries::insertAllDefaults(s);
    ASSERT_EQ(s.maps.nextSlot, 44);
    ASSERT_FALSE(s.maps.insertEnabled);

    MapEntries::undoLastEntry(s);
    EXPECT_TRUE(s.maps.insertEnabled);
    EXPECT_EQ(s.maps.nextSlot, 43);
    EXPECT_EQ(s.maps.newMaps.size(), 43u);
    // Slot 43 is emptied, while slot 42 keeps E4L10.MAP: 42/11+1 = 4 and 42%11+1 = 10.
    EXPECT_TRUE(s.maps.mapName[43].empty());
    EXPECT_EQ(s.maps.mapName[42], "E4L10.MAP");

    // Clears the earlier changes so that front() is undoAllEntries' own first change.
    bed->ui.busyChanges.clear();
    MapEntries::undoAllEntries(s);
    EXPECT_EQ(s.maps.nextSlot, 0);
    EXPECT_TRUE(s.maps.newMaps.empty());
    for (const auto& name : s.maps.mapName) EXPECT_TRUE(name.empty());
    EXPECT_TRUE(s.maps.insertEnabled);
    // Undo keeps the typed title, the held name and the staged copy.
    EXPECT_EQ(s.levelTable.rows()[0].title, "MY OWN TITLE");
    EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"Rooftop.map"});
    EXPECT_FALSE(staged("Rooftop.map").empty());
    EXPECT_EQ(bed->ui.busyChanges.front(), std::make_pair(Window::Maps, true));
    EXPECT_FALSE(bed->ui.busy(Window::Maps));

    // Undo on an empty grid does nothing; the kept title serves the next entry.
    MapEntries::undoLastEntry(s);
    MapEntries::undoAllEntries(s);
    EXPECT_EQ(s.maps.nextSlot, 0);
    MapEntries::insertDefaultEntry(s);
    EXPECT_EQ(s.maps.newMaps, std::vector<std::string>{"E1L1: MY OWN TITLE"});
}

TEST_F(MapUndo, AllEntriesAlsoWhenTheFirstDefaultMapNameIsEmpty) {
    // Row 0 comes from a line that leaves its default map name empty, as the assert below checks,
    // and two fixture rows follow it.
    makeBed("1.5", 3).write("game/USER.CON", "definelevelname 0 0\r\n" + fixtures::userCon(2));
    Session& s = startMadeBed();
    MapEntries::insertAllDefaults(s);
    ASSERT_EQ(s.maps.nextSlot, 3);
    ASSERT_TRUE(s.maps.mapName[0].empty());
    // An empty map name in slot 0 does not stop undoAllEntries from clearing every filled slot.
    MapEntries::undoAllEntries(s);
    EXPECT_EQ(s.maps.nextSlot, 0);
    EXPECT_TRUE(s.maps.newMaps.empty());
    EXPECT_TRUE(s.maps.mapName[1].empty());
}

}  // namespace
}  // namespace vt::test
