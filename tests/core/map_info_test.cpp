/*
 * Tests MapInfo's reading of raw map bytes and its command in the Maps window. countMapStarts
 * takes the bytes and a mode, 0 for DukeMatch and 1 for Co-Op, and reports a start count, whether
 * the count stopped at its cap, whether any exit was seen, and whether every announced record was
 * present. exitableText turns the exit flag into its line of text. The helpers edit the fixture's
 * bytes: a 22-byte header whose bytes 20–21 give the sector count, 40-byte sectors, the walls, and
 * a final 16-bit sprite count followed by 44-byte sprites. showMapInfo takes a session pointed at
 * a folder and a File1 line, and reports through the bed's UI without changing the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "GameFixtures.h"
#include "TestBed.h"
#include "maps_section/MapFolder.h"
#include "maps_section/MapInfo.h"

namespace vt::test {
namespace {

// Appends `value` as two bytes, low byte first: 257 gives 0x01 0x01. Bits above the sixteenth are
// dropped.
void put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The two sprite fields the tests vary. tile goes to bytes 14–15 of the 44-byte record and lowTag
// to bytes 38–39.
struct Sprite {
    int tile;
    int lowTag;
};

// The fixture map's sector and walls, followed by the given sprites.
std::string mapWithSprites(const std::vector<Sprite>& sprites) {
    // A map with no starts and no exit, so only the appended sprites decide the counts.
    std::string map = fixtures::buildMap(0, 0, false);
    map.resize(map.size() - 2);  // the sprite count of the empty map
    put16(map, static_cast<int>(sprites.size()));
    for (const auto& sprite : sprites) {
        // Every byte except the tile and the low tag is 0x11, so no other field is zero by chance.
        std::string record(44, '\x11');
        record[14] = static_cast<char>(sprite.tile & 0xFF);
        record[15] = static_cast<char>((sprite.tile >> 8) & 0xFF);
        record[38] = static_cast<char>(sprite.lowTag & 0xFF);
        record[39] = static_cast<char>((sprite.lowTag >> 8) & 0xFF);
        map += record;
    }
    return map;
}

// The fixture map's one sector, given the low tag `sectorTag`, and the given sprites.
std::string mapWithSectorTag(int sectorTag, const std::vector<Sprite>& sprites = {}) {
    std::string map = mapWithSprites(sprites);
    // The first sector begins right after the 22-byte header, and its low tag sits at bytes 34–35
    // of its 40-byte record.
    map[22 + 34] = static_cast<char>(sectorTag & 0xFF);
    map[22 + 35] = static_cast<char>((sectorTag >> 8) & 0xFF);
    return map;
}

// Two sectors, the second with low tag `secondTag`: every sector is looked at.
std::string mapWithTwoSectors(int secondTag) {
    std::string map = mapWithSprites({});
    // Copies the one sector and inserts the copy right after it, ahead of the walls. Byte 20 then
    // becomes the new sector count; its high byte stays 0 from the one-sector fixture.
    std::string sector = map.substr(22, 40);
    sector[34] = static_cast<char>(secondTag & 0xFF);
    sector[35] = static_cast<char>((secondTag >> 8) & 0xFF);
    map.insert(22 + 40, sector);
    map[20] = 2;
    return map;
}

TEST(CountMapStarts, CountsStartsByTheTagsFirstByteAndFindsExits) {
    struct Case {
        const char* what;
        std::string bytes;
        int dukeMatch, coop;
        bool exitable;
    };
    // Starts are tile 1405 sprites whose tag's low byte matches the mode: 0 counts for DukeMatch
    // and 1 for Co-Op, so tags 256 and 257 count like 0 and 1. The tile is compared in full, so
    // 1405 + 256 is not a start. An exit is any tile 142 sprite, a tile 1 sprite tagged 65535, or
    // a sector tagged 65534 or 65535, and the second sector is checked as well as the first.
    const Case cases[] = {
        {"no sprites", mapWithSprites({}), 0, 0, false},
        {"fixture map", fixtures::buildMap(4, 2, true), 4, 2, true},
        {"fixture map without exit", fixtures::buildMap(2, 0, false), 2, 0, false},
        {"tag 256 is DukeMatch", mapWithSprites({{1405, 256}}), 1, 0, false},
        {"tag 257 is Co-Op", mapWithSprites({{1405, 257}}), 0, 1, false},
        {"other tags count for neither", mapWithSprites({{1405, 2}, {1404, 0}, {1405 + 256, 1}}), 0,
         0, false},
        {"tile 1 tag 32767 is no exit", mapWithSprites({{1, 32767}}), 0, 0, false},
        {"tile 1 tag 65534 is no exit", mapWithSprites({{1, 65534}}), 0, 0, false},
        {"tile 142 + 256 is no exit", mapWithSprites({{142 + 256, 32767}}), 0, 0, false},
        {"tile 142 tag 0", mapWithSprites({{142, 0}}), 0, 0, true},
        {"tile 142 tag 65535", mapWithSprites({{142, 65535}}), 0, 0, true},
        {"tile 142 tag 32767", mapWithSprites({{142, 32767}}), 0, 0, true},
        {"tile 1 tag 65535", mapWithSprites({{1, 65535}}), 0, 0, true},
        {"sector tag 65535", mapWithSectorTag(65535), 0, 0, true},
        {"sector tag 65534", mapWithSectorTag(65534), 0, 0, true},
        {"second sector tag 65535", mapWithTwoSectors(65535), 0, 0, true},
        {"sector tag 65533 is no exit", mapWithSectorTag(65533), 0, 0, false},
        {"sector tag 32767 is no exit", mapWithSectorTag(32767), 0, 0, false},
        {"sector tag 255 is no exit", mapWithSectorTag(255), 0, 0, false},
        {"second sector tag 1 is no exit", mapWithTwoSectors(1), 0, 0, false},
        {"exit sector and starts", mapWithSectorTag(65534, {{1405, 0}, {1405, 1}}), 1, 1, true},
        {"several exits, starts after them",
         mapWithSprites({{1, 65535}, {142, 32767}, {1405, 0}, {1405, 1}}), 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both modes read the same bytes, so the exit flag and completeness must agree between
        // them.
        const MapStarts dm = MapInfo::countMapStarts(c.bytes, 0);
        const MapStarts coop = MapInfo::countMapStarts(c.bytes, 1);
        EXPECT_TRUE(dm.complete && coop.complete);
        EXPECT_EQ(dm.count, c.dukeMatch);
        EXPECT_EQ(coop.count, c.coop);
        EXPECT_EQ(dm.exitable, c.exitable);
        EXPECT_EQ(coop.exitable, c.exitable);
    }
    EXPECT_EQ(MapInfo::exitableText(true), "Exitable?: YES");
    EXPECT_EQ(MapInfo::exitableText(false), "Exitable?: NO!");
}

TEST(CountMapStarts, StopsCountingAt255AndSaysThereWereMore) {
    // 255, 256 and 300 start sprites all give a count of 255. Only counts past 255 set
    // moreThanCounted.
    for (int starts : {255, 256, 300}) {
        SCOPED_TRACE(starts);
        const MapStarts dm =
            MapInfo::countMapStarts(mapWithSprites(std::vector<Sprite>(starts, {1405, 0})), 0);
        EXPECT_EQ(dm.count, 255);
        EXPECT_EQ(dm.moreThanCounted, starts > 255);
    }
}

TEST(CountMapStarts, BytesEndingBeforeTheAnnouncedRecordsAreIncomplete) {
    const std::string whole = fixtures::buildMap(2, 1, true);
    std::string hugeCounts = mapWithSprites({});
    hugeCounts[20] = '\xFF';  // 65535 sectors, with 40 bytes to hold them
    hugeCounts[21] = '\xFF';
    // Cuts at 0 and 21 end inside the header, and 22 keeps the header alone. The later cuts end
    // among the records, and the last one drops only the final byte.
    for (std::size_t size : {std::size_t{0}, std::size_t{21}, std::size_t{22}, std::size_t{100},
                             std::size_t{193}, whole.size() - 1}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(MapInfo::countMapStarts(whole.substr(0, size), 0).complete);
    }
    // A sector count of 65535 with room for only one sector is incomplete too.
    EXPECT_FALSE(MapInfo::countMapStarts(hugeCounts, 0).complete);
    // Bytes after the last sprite are not read.
    EXPECT_TRUE(MapInfo::countMapStarts(whole + "trailing", 1).complete);
}

// Each test gets a started bed with File1 listing its maps folder. Busy changes made during
// start-up are cleared, so each test sees only its own.
class MapInfoCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.start());
        MapFolder::pointAt(s, bed.path("maps"));
        bed.ui.busyChanges.clear();
    }
    // Sets `line` to the File1 index of `name`. ASSERT_NE returns only from this helper, so after
    // a recorded failure the caller goes on with line -1.
    void select(const std::string& name) {
        const auto& files = s.maps.mapFiles;
        const auto it = std::find(files.begin(), files.end(), name);
        ASSERT_NE(it, files.end()) << name;
        line = static_cast<int>(it - files.begin());
    }

    TestBed bed;
    // Bound when the fixture is built, before SetUp calls start; this relies on `bed` being
    // declared above it.
    Session& s = *bed.session;
    int line = -1;  // File1's selected line
};

TEST_F(MapInfoCommand, ShowsTheStartsAndExitOfTheSelectedMap) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"SPACEPORT.MAP", "DukeMatch Starts: 8\r\rCo-Op Starts: 4\r\rExitable?: YES"},
        {"cellblock.map", "DukeMatch Starts: 2\r\rCo-Op Starts: 0\r\rExitable?: NO!"},
        {"HarborNt.MAP", "DukeMatch Starts: 6\r\rCo-Op Starts: 3\r\rExitable?: YES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The map's bytes before the command, to show that the command only reads the file.
        const std::string before = bed.read(std::string("maps/") + c.file);
        select(c.file);
        // Each command shows one message box, which the bed is told to expect.
        bed.ui.expectMessage();
        MapInfo::showMapInfo(s, line);
        ASSERT_FALSE(bed.ui.boxes.empty());
        EXPECT_EQ(bed.ui.boxes.back().text, c.text);
        EXPECT_EQ(bed.ui.boxes.back().caption, std::string(c.file) + " Info...");
        EXPECT_EQ(bed.ui.boxes.back().buttons, Buttons::Ok);
        EXPECT_EQ(bed.read(std::string("maps/") + c.file), before);
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
    }
    // Three maps, each turning the Maps window's busy state on and then off, make six changes.
    EXPECT_EQ(bed.ui.busyChanges.size(), 6u);
    EXPECT_EQ(bed.ui.busyChanges.front(), std::make_pair(Window::Maps, true));
}

TEST_F(MapInfoCommand, AnEmptyListOrNoSelectionIsReportedWithoutTheHourglass) {
    bed.ui.expectMessage();
    // -1 stands for no selected line in File1.
    MapInfo::showMapInfo(s, -1);
    EXPECT_EQ(bed.ui.boxes.back().caption, "No Map Selected!");
    EXPECT_EQ(bed.ui.boxes.back().text,
              "Choose one of the maps in the map list below, then try again.\r\rTIP: Right Click "
              "over the map that you wish to know more about.");

    MapFolder::pointAt(s, bed.path("temp"));
    bed.ui.expectMessage();
    MapInfo::showMapInfo(s, 0);  // a stale selection on an empty list
    EXPECT_EQ(bed.ui.boxes.back().caption, "No Maps Found!");
    EXPECT_EQ(bed.ui.boxes.back().text,
              "You will need to Browser for a folder with maps in it, then highlight the map "
              "that you wish to know more info about.");
    // Neither refusal gets as far as setting the busy state.
    EXPECT_TRUE(bed.ui.busyChanges.empty());
}

TEST_F(MapInfoCommand, AMissingOrCutShortMapIsReportedAndLeftAlone) {
    // The first 250 bytes of a full fixture map, which announce more records than they hold.
    const std::string cut = fixtures::buildMap(3, 3, true).substr(0, 250);
    bed.write("maps/cellblock.map", cut);
    select("cellblock.map");
    bed.ui.expectMessage();
    MapInfo::showMapInfo(s, line);
    EXPECT_EQ(bed.ui.boxes.back().text,
              "The map " + bed.path("maps/cellblock.map") +
                  " ends before all of the sectors, walls and sprites that it announces; it may "
                  "be damaged, or it may not be a Duke Nukem 3D map.\r\rNo map information can "
                  "be shown for it.");
    EXPECT_EQ(bed.ui.boxes.back().caption, s.messageTitle);
    EXPECT_EQ(bed.read("maps/cellblock.map"), cut);

    select("SPACEPORT.MAP");
    // Deleted after it is listed, so File1 still offers a file that can no longer be opened.
    ASSERT_EQ(::unlink(bed.path("maps/SPACEPORT.MAP").c_str()), 0);
    bed.ui.expectMessage();
    MapInfo::showMapInfo(s, line);
    const std::string& text = bed.ui.boxes.back().text;
    // rfind at position 0 checks that the text begins with the open failure and its line break.
    EXPECT_EQ(text.rfind("Vantrel could not open " + bed.path("maps/SPACEPORT.MAP") + "\r", 0), 0u)
        << text;
    EXPECT_NE(text.find("No map information can be shown for it."), std::string::npos);
    EXPECT_FALSE(bed.ui.busy(Window::Maps));
    // The failed open does not create the file.
    EXPECT_FALSE(bed.fs.exists(bed.path("maps/SPACEPORT.MAP")));
}

TEST_F(MapInfoCommand, AMapInARootFolderIsOpenedWithoutASecondSlash) {
    // The root of the file system holds no map of ours; the path tells which file was read.
    s.maps.mapFolder = "/";
    s.maps.mapFiles = {"vantrel-no-such-map.map"};
    bed.ui.expectMessage();
    MapInfo::showMapInfo(s, 0);
    EXPECT_EQ(
        bed.ui.boxes.back().text.rfind("Vantrel could not open /vantrel-no-such-map.map\r", 0), 0u);
}

}  // namespace
}  // namespace vt::test
