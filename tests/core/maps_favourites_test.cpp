/*
 * Tests how FavouriteMaps::insertFavorites reads favourite map lines from Torvane.ini and places
 * them into the episode's free map slots. Each test builds a TestBed or FaultyBed, writes the
 * settings file through the favourites helper, queues any message-box answers, then runs
 * insertFavorites once. It then checks the slot fields (nextSlot, mapName), the "E1L<n>: title"
 * lines in newMaps, the level table titles, mapHolder, the copies staged in temp/VTTemp and the
 * boxes the UI recorded. FaultyBed tests make chosen reads or writes fail and record copies, and
 * DiskInsertingUi makes a missing map appear while a Retry/Cancel box is open.
 */
#include <gtest/gtest.h>

#include "FaultyBed.h"
#include "GameFixtures.h"
#include "TestBed.h"
#include "episode_core/Startup.h"
#include "maps_section/FavouriteMaps.h"
#include "maps_section/MapEntries.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

// Builds the whole text of the Retry/Cancel box for a missing favourite: the line as written, then
// fixed wording. The cancel test compares each box against it exactly.
std::string notFound(const std::string& line) {
    return line +
           " was not found in it's original folder.  If it is on a removable disk, then insert "
           "the disk now, and choose RETRY.  Otherwise select CANCEL to move on...";
}

// Writes Torvane.ini with these favourite lines (and the game folder line).
void favourites(TestBed& bed, const std::vector<std::string>& lines) {
    // The game folder line uses the bed's "game" folder, and the favourite lines are added as
    // given, including lines that are not maps.
    bed.write("windows/Torvane.ini", fixtures::torvaneIni(bed.path("game"), lines));
}

// The cases show a suffix check on ".map" that ignores case but trims nothing: a trailing blank or
// tab fails, ".MAP" alone passes, "MAP" without the dot fails, and an empty or key=value line
// fails.
TEST(FavouriteLine, EndsInDotMapIgnoringCase) {
    struct Case {
        const char* line;
        bool favourite;
    };
    const Case cases[] = {
        {"C:/maps/a.map", true},    {"a.Map", true},    {"a.MAP", true},   {".MAP", true},
        {"a.MAP ", false},          {"a.map\t", false}, {"a.mapx", false}, {"MAP", false},
        {"DUKE3DDIR=/game", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FavouriteMaps::isFavouriteLine(c.line), c.favourite) << '"' << c.line << '"';
}

TEST(InsertFavorites, FillsTheNextSlotsWithTheFavouritesInLineOrder) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    // One default entry fills slot 0, so favourites start at slot 1 and newMaps begins with that
    // entry's title.
    MapEntries::insertDefaultEntry(s);
    ASSERT_TRUE(bed.fs.makeFolder(bed.path("maps/boss")));
    bed.write("maps/boss/Boss.MAP", "boss map");
    // "not a map line" and "cellblock.map " (trailing blank) are not favourite lines and are
    // skipped without a box. The Boss map in a subfolder is still found.
    favourites(bed, {bed.path("maps/SPACEPORT.MAP"), "not a map line",
                     bed.path("maps/boss/Boss.MAP"), bed.path("maps/cellblock.map ")});
    // Titles taken before the insert show that row 3 stays as it was and that row 0's title leads
    // newMaps.
    const auto before = test::titlesOf(s.levelTable);

    FavouriteMaps::insertFavorites(s);

    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_TRUE(bed.ui.inputs.empty());  // no title prompt, whatever the check marks
    // Worked count: the default entry is at 0, SPACEPORT goes to 1 and Boss to 2, so the next free
    // slot is 3 and mapName[3] stays empty.
    EXPECT_EQ(s.maps.nextSlot, 3);
    EXPECT_EQ(s.maps.mapName[1], "SPACEPORT.MAP");
    EXPECT_EQ(s.maps.mapName[2], "Boss.MAP");
    EXPECT_EQ(s.maps.mapName[3], "");
    const std::vector<std::string> lines = {"E1L1: " + before[0], "E1L2: SPACEPORT.MAP",
                                            "E1L3: Boss.MAP"};
    EXPECT_EQ(s.maps.newMaps, lines);
    EXPECT_EQ(s.levelTable.rows()[1].title, "SPACEPORT.MAP");
    EXPECT_EQ(s.levelTable.rows()[2].title, "Boss.MAP");  // case and extension kept
    EXPECT_EQ(s.levelTable.rows()[3].title, before[3]);
    // mapHolder lists only the favourites, in line order, not the default entry.
    EXPECT_EQ(s.maps.mapHolder, (std::vector<std::string>{"SPACEPORT.MAP", "Boss.MAP"}));
    EXPECT_EQ(bed.read("temp/VTTemp/SPACEPORT.MAP"), bed.read("maps/SPACEPORT.MAP"));
    EXPECT_EQ(bed.read("temp/VTTemp/Boss.MAP"), "boss map");
    // The trailing-blank line was never a favourite, so nothing named cellblock was staged.
    EXPECT_FALSE(bed.fs.fileExists(bed.path("temp/VTTemp/cellblock.map")));
    EXPECT_TRUE(s.maps.insertEnabled);
    // The Maps window must be marked not busy again once insertFavorites returns.
    EXPECT_FALSE(bed.ui.busy(Window::Maps));
}

TEST(InsertFavorites, WithoutFavouriteLinesChangesNothing) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    favourites(bed, {});
    FavouriteMaps::insertFavorites(s);
    EXPECT_EQ(s.maps.nextSlot, 0);
    EXPECT_TRUE(s.maps.newMaps.empty());
    EXPECT_TRUE(s.maps.mapHolder.empty());
    EXPECT_TRUE(bed.ui.boxes.empty());
}

TEST(InsertFavorites, StopsFillingAtTheSlotLimitAndReadsTheRestQuietly) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    // 39 default entries fill slots 0 to 38, so slots 39 to 43 are left before the limit.
    for (int i = 0; i < 39; ++i) MapEntries::insertDefaultEntry(s);
    std::vector<std::string> lines;
    for (int k = 0; k < 8; ++k) {
        const std::string name = "fav" + std::to_string(k) + ".map";
        bed.write("maps/" + name, "map " + std::to_string(k));
        lines.push_back(bed.path("maps/" + name));
    }
    // Lines are fav0 to fav5, missing, fav6, fav7. fav0 to fav4 fill slots 39 to 43, and the lines
    // after that are read without copying or asking.
    lines.insert(lines.begin() + 6, bed.path("maps/missing.map"));  // past the limit: no box
    favourites(bed, lines);

    FavouriteMaps::insertFavorites(s);

    EXPECT_TRUE(bed.ui.boxes.empty());
    // 39 defaults plus 5 favourites give nextSlot 44, which ends the filling.
    EXPECT_EQ(s.maps.nextSlot, 44);
    EXPECT_EQ(s.maps.mapName[39], "fav0.map");
    EXPECT_EQ(s.maps.mapName[43], "fav4.map");
    EXPECT_EQ(s.maps.mapHolder.size(), 5u);
    // Insert is turned off once the slots are full.
    EXPECT_FALSE(s.maps.insertEnabled);
    EXPECT_FALSE(bed.fs.fileExists(bed.path("temp/VTTemp/fav5.map")));
}

TEST(InsertFavorites, CancelOnAMissingMapLeavesItsSlotForTheNext) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    const std::string missing = bed.path("maps/Gone.map");
    favourites(bed, {missing, bed.path("maps/cellblock.map")});
    const int draws = bed.random.drawCount;
    // The file never appears, so the box shows three times: Retry, Retry, then Cancel skips
    // Gone.map.
    bed.ui.expectMessage(Answer::Retry).expectMessage(Answer::Retry).expectMessage(Answer::Cancel);

    FavouriteMaps::insertFavorites(s);

    ASSERT_EQ(bed.ui.boxes.size(), 3u);
    for (const auto& box : bed.ui.boxes) {
        EXPECT_EQ(box.text, notFound(missing));
        EXPECT_EQ(box.buttons, Buttons::RetryCancel);
    }
    // The random source is drawn once for each showing of the box, three in all.
    EXPECT_EQ(bed.random.drawCount - draws, 3);  // a new caption for each showing
    // The cancelled map takes no slot, so cellblock.map lands in slot 0 and nextSlot is 1.
    EXPECT_EQ(s.maps.nextSlot, 1);
    EXPECT_EQ(s.maps.mapName[0], "cellblock.map");
    EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"cellblock.map"});
}

// Puts the missing map in place when the Retry/Cancel box shows, as a user inserting
// the disk would.
class DiskInsertingUi : public Ui {
public:
    // Holds references to the wrapped UI and the bed, so both must outlive this object. The
    // relative path and bytes are what gets written.
    DiskInsertingUi(Ui& inner, TestBed& bed, std::string relative, std::string bytes)
        : inner_(inner), bed_(bed), relative_(std::move(relative)), bytes_(std::move(bytes)) {}
    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Answer defaultAnswer) override {
        const Answer answer = inner_.messageBox(text, caption, buttons, defaultAnswer);
        // The file is written after the inner UI answers but before the answer is returned. A
        // Retry therefore finds it on the next look. Only Retry/Cancel boxes trigger the write.
        if (buttons == Buttons::RetryCancel) bed_.write(relative_, bytes_);
        return answer;
    }
    std::string inputBox(const std::string& prompt, const std::string& caption,
                         const std::string& defaultText) override {
        return inner_.inputBox(prompt, caption, defaultText);
    }
    std::optional<OpenFileChoice> openFile(const OpenFileRequest& request) override {
        return inner_.openFile(request);
    }
    void setBusy(Window window, bool busy) override { inner_.setBusy(window, busy); }
    void showAbout() override { inner_.showAbout(); }

private:
    Ui& inner_;
    TestBed& bed_;
    std::string relative_;
    std::string bytes_;
};

TEST(InsertFavorites, RetryFindsAMapThatHasAppeared) {
    TestBed bed;
    DiskInsertingUi ui(bed.ui, bed, "maps/Disk.MAP", "from the disk");
    // The platform is assembled by hand so that every box goes through DiskInsertingUi, while the
    // other services are the bed's own.
    Platform platform{ui,         bed.fs,       bed.env,    bed.clock,
                      bed.random, bed.launcher, bed.screen, bed.help};
    Session s(platform);
    s.programFolder = bed.path("app");
    // The session is started directly on this platform instead of through bed.start.
    ASSERT_TRUE(Startup::loadMainMenu(s, 1));
    favourites(bed, {bed.path("maps/Disk.MAP")});
    bed.ui.expectMessage(Answer::Retry);

    FavouriteMaps::insertFavorites(s);

    // One box only: after Retry the map exists, so no further box is shown.
    EXPECT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(s.maps.mapName[0], "Disk.MAP");
    EXPECT_EQ(bed.read("temp/VTTemp/Disk.MAP"), "from the disk");
}

TEST(InsertFavorites, ALineWithoutAFolderNamesAFileInTheCurrentFolder) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    // A bare file name resolves against the app folder, which is where Local.MAP is written.
    bed.write("app/Local.MAP", "local");
    favourites(bed, {"Local.MAP"});
    FavouriteMaps::insertFavorites(s);
    EXPECT_EQ(s.maps.mapName[0], "Local.MAP");
    EXPECT_EQ(s.maps.newMaps[0], "E1L1: Local.MAP");
    EXPECT_EQ(bed.read("temp/VTTemp/Local.MAP"), "local");
}

// Staged names that differ only in case collide. A different file under a clashing name is refused
// with a box, while a file with the staged map's bytes is accepted under the staged name.
TEST(InsertFavorites, AFavouriteNamedLikeADifferentStagedMapIsRefused) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    for (const char* folder : {"maps/b", "maps/c", "maps/d"})
        ASSERT_TRUE(bed.fs.makeFolder(bed.path(folder)));
    bed.write("maps/a.map", "first");
    bed.write("maps/b/a.map", "second");
    bed.write("maps/c/A.MAP", "third");
    bed.write("maps/d/A.Map", "first");  // the first map again, named otherwise
    favourites(bed, {bed.path("maps/a.map"), bed.path("maps/b/a.map"), bed.path("maps/c/A.MAP"),
                     bed.path("maps/d/A.Map")});
    // Two boxes are expected, for b/a.map and c/A.MAP, each answered with the default.
    bed.ui.expectMessage().expectMessage();

    FavouriteMaps::insertFavorites(s);

    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[0].text.rfind("Vantrel cannot add " + bed.path("maps/b/a.map") +
                                             " to your episode: a different map, " +
                                             bed.path("maps/a.map") + ", is already in it",
                                         0),
              0u)
        << bed.ui.boxes[0].text;
    EXPECT_EQ(bed.ui.boxes[1].text.rfind("Vantrel cannot add " + bed.path("maps/c/A.MAP"), 0), 0u);
    // The same map takes the name it is staged under.
    EXPECT_EQ(s.maps.nextSlot, 2);
    EXPECT_EQ(s.maps.mapName[1], "a.map");
    EXPECT_EQ(s.maps.newMaps[1], "E1L2: a.map");
    EXPECT_EQ(s.maps.mapHolder, (std::vector<std::string>{"a.map", "a.map"}));
    // Only one staged file exists, because the second use reuses a.map.
    EXPECT_EQ(bed.fs.listFiles(s.workFolder, "*"), std::vector<std::string>{"a.map"});
    EXPECT_EQ(bed.read("temp/VTTemp/a.map"), "first");
}

TEST(InsertFavorites, AFavouritesTitleIsItsNameInTheGamesCharacterSet) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    // mapName, mapHolder and the staged copy keep this spelling. The title is converted: é becomes
    // the single byte E9 and Ω, which the set lacks, becomes '?'.
    const std::string name = "Caf\u00e9\u03a9.map";  // as the file system spells it
    bed.write("maps/" + name, "accented");
    favourites(bed, {bed.path("maps/" + name)});
    FavouriteMaps::insertFavorites(s);
    EXPECT_EQ(s.maps.mapName[0], name);
    EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{name});
    EXPECT_EQ(s.levelTable.rows()[0].title, "Caf\xE9?.map");
    EXPECT_EQ(s.maps.newMaps[0], "E1L1: Caf\xE9?.map");
    EXPECT_EQ(bed.read("temp/VTTemp/" + name), "accented");
}

TEST(InsertFavorites, AFavouriteWhoseNameHoldsABlankOrAControlIsRefusedAndTheNextTakesItsSlot) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    // A blank only in the folder name is allowed; only the file name part is checked.
    ASSERT_TRUE(bed.fs.makeFolder(bed.path("maps/my maps")));
    bed.write("maps/My Map.map", "blank in the name");
    bed.write("maps/Tab\tName.map", "tab in the name");
    bed.write("maps/my maps/Fine.map", "blank in the folder only");
    // Refused before it is looked for: a missing one asks for no disk.
    favourites(bed, {bed.path("maps/My Map.map"), bed.path("maps/Gone Away.map"),
                     bed.path("maps/Tab\tName.map"), bed.path("maps/my maps/Fine.map")});
    bed.ui.expectMessage().expectMessage().expectMessage();

    FavouriteMaps::insertFavorites(s);

    ASSERT_EQ(bed.ui.boxes.size(), 3u);
    EXPECT_EQ(bed.ui.boxes[0].text.rfind("Vantrel cannot add " + bed.path("maps/My Map.map") +
                                             " to your episode: its file name holds a blank.",
                                         0),
              0u);
    EXPECT_EQ(bed.ui.boxes[1].text.rfind("Vantrel cannot add " + bed.path("maps/Gone Away.map"), 0),
              0u);
    // An Ok box marks a refusal rather than a request for a disk.
    EXPECT_EQ(bed.ui.boxes[1].buttons, Buttons::Ok);
    EXPECT_EQ(bed.ui.boxes[2].text.rfind("Vantrel cannot add " + bed.path("maps/Tab\tName.map") +
                                             " to your episode: its file name holds a control "
                                             "character",
                                         0),
              0u);
    // Three refusals leave slot 0 free, and Fine.map takes it.
    EXPECT_EQ(s.maps.nextSlot, 1);
    EXPECT_EQ(s.maps.mapName[0], "Fine.map");
    EXPECT_EQ(s.maps.newMaps, std::vector<std::string>{"E1L1: Fine.map"});
    EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"Fine.map"});
    EXPECT_EQ(bed.fs.listFiles(s.workFolder, "*"), std::vector<std::string>{"Fine.map"});
}

// A favourite already in the work folder is used where it is: no copy is recorded and its content
// stays.
TEST(InsertFavorites, AFavouriteInTheWorkFolderIsNotCopiedOntoItself) {
    FaultyBed bed;
    ASSERT_TRUE(bed.startFaulty());
    bed.write("temp/VTTemp/Staged.map", "staged");
    favourites(bed, {bed.path("temp/VTTemp/Staged.map")});
    FavouriteMaps::insertFavorites(bed.faulty);
    EXPECT_TRUE(bed.faultyFs.copies.empty());
    EXPECT_EQ(bed.faulty.maps.mapName[0], "Staged.map");
    EXPECT_EQ(bed.faulty.maps.mapHolder, std::vector<std::string>{"Staged.map"});
    EXPECT_EQ(bed.read("temp/VTTemp/Staged.map"), "staged");
}

TEST(InsertFavorites, AFailedCopyIsReportedAndTheNextFavouriteTakesTheSlot) {
    FaultyBed bed;
    ASSERT_TRUE(bed.startFaulty());
    Session& s = bed.faulty;
    favourites(bed, {bed.path("maps/SPACEPORT.MAP"), bed.path("maps/cellblock.map")});
    // Copying SPACEPORT.MAP fails. One box reports it under the session's message title, and
    // cellblock.map takes slot 0.
    bed.faultyFs.failWrites = {"SPACEPORT.MAP"};
    bed.ui.expectMessage();

    FavouriteMaps::insertFavorites(s);

    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_NE(bed.ui.boxes[0].text.find("could not copy " + bed.path("maps/SPACEPORT.MAP")),
              std::string::npos);
    EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
    EXPECT_EQ(s.maps.nextSlot, 1);
    EXPECT_EQ(s.maps.mapName[0], "cellblock.map");
    EXPECT_EQ(s.maps.newMaps, std::vector<std::string>{"E1L1: cellblock.map"});
    EXPECT_EQ(s.maps.mapHolder, std::vector<std::string>{"cellblock.map"});
}

TEST(InsertFavorites, AnUnreadableSettingsFileIsReportedAndNothingChanges) {
    FaultyBed bed;
    ASSERT_TRUE(bed.startFaulty());
    Session& s = bed.faulty;
    // Reading the settings file fails, so one box names the windows folder's Torvane.ini. No slot
    // changes, and the Maps window is still released from busy.
    bed.faultyFs.failReads = {"TORVANE.INI"};
    bed.ui.expectMessage();

    FavouriteMaps::insertFavorites(s);

    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text.rfind("Vantrel could not read the favourite maps from " +
                                             bed.path("windows") + "/Torvane.ini",
                                         0),
              0u);
    EXPECT_EQ(s.maps.nextSlot, 0);
    EXPECT_TRUE(s.maps.mapHolder.empty());
    EXPECT_FALSE(bed.ui.busy(Window::Maps));
}

}  // namespace
}  // namespace vt::test
