/*
 * Tests UserConWriter, which rebuilds a user CON from the bytes of a pristine copy, and every
 * input line gives one output line ending in CR LF. A line starting "define " and then a
 * DefineTable name is rewritten to that name and the current box text, or YES or NO for a switch.
 * Each line starting "definelevelname" takes the next level row by position, with its map slot's
 * name. Scene holds the level table, map slots and stats that a write reads. The DefineTable tests
 * tie its rows to the Stats layout, and the NewUserCon tests cover picking the pristine file by
 * game version and the failure when it is missing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <utility>

#include "GameFixtures.h"
#include "TestBed.h"
#include "model/DefineTable.h"
#include "model/StatsLayout.h"
#include "platform/Text.h"
#include "session/UserConWriter.h"

namespace vt::test {
namespace {

// The inputs a write reads besides the pristine text; a fresh Scene has default stats, which give
// MAXPLAYERHEALTH the box text 100.
struct Scene {
    LevelTable levels;
    MapSlots maps;
    StatsValues stats;

    std::string write(const std::string& pristine) const {
        return UserConWriter::write(pristine, levels, maps, stats);
    }
};

TEST(UserConWriter, EachPristineLineGivesOneLineWhateverItsLineEnd) {
    Scene scene;
    // Level rows keep their text verbatim, so the doubled blanks in the second title must reach
    // the output unchanged.
    for (const char* row : {"definelevelname 0 0 E1L1.MAP 01:45 01:45 ROOFTOP RUMBLE",
                            "definelevelname 0 1 E1L2.MAP 02:00 01:30 SUBWAY  WITH  BLANKS",
                            "definelevelname 0 2 E1L3.MAP 01:00 01:00 CANNERY",
                            "definelevelname 0 3 E1L4.MAP 03:00 02:00 ORBITAL"})
        scene.levels.appendLine(row);
    // Slot names are written as stored: the lowercase beta.map is not upper-cased in the output.
    scene.maps.mapName[0] = "ALPHA.MAP";
    scene.maps.mapName[1] = "beta.map";
    // A level line matches only when it begins with the lowercase word definelevelname, even with
    // no blank after it, and the whole line is replaced by the next row. Row 2's line is kept
    // because its slot is empty, and so is the fifth level line, for which no row exists.
    scene.maps.mapName[3] = "DELTA.MAP";  // slot 2 stays empty
    // A define is rewritten only when the line begins exactly "define " and what follows starts
    // with a table name, so MAXPLAYERHEALTHBONUS is taken as MAXPLAYERHEALTH. A capital D, a
    // lowercase name, a tab, two blanks or leading blanks leave the line as it is. The rest of a
    // matched line, a trailing comment included, is replaced.
    scene.stats.setValue(BarGroup::PlayOpt, 0, 345);
    // RUNNINGSPEED comes out as 54000 in the table, which shows the writer uses the box text
    // rather than the stored value 5400.
    scene.stats.setValue(BarGroup::PlayOpt, kRunningSpeed, 5400);
    scene.stats.setValue(BarGroup::WeaponBlast, 9, 4000);
    // Both switches are set opposite to the table's pristine YES and NO, so both of those lines
    // must change.
    scene.stats.setCameraDestroyable(false);
    scene.stats.setFreezeHurtOwner(true);

    // In file order: level lines pair with rows and slots by their position alone.
    const std::pair<std::string, std::string> table[] = {
        {"// Comment: define MAXPLAYERHEALTH 1", "// Comment: define MAXPLAYERHEALTH 1"},
        {"", ""},
        {"def", "def"},
        {"defin", "defin"},
        {"define", "define"},
        {"define ", "define "},
        {"define MAXPLAYERHEALTH 100 // the most health", "define MAXPLAYERHEALTH 345"},
        {"define MAXPLAYERHEALTH", "define MAXPLAYERHEALTH 345"},
        {"define MAXPLAYERHEALTHBONUS 100", "define MAXPLAYERHEALTH 345"},
        {"define MAXPLAYERHEALT 100", "define MAXPLAYERHEALT 100"},
        {"Define MAXPLAYERHEALTH 100", "Define MAXPLAYERHEALTH 100"},
        {"define maxplayerhealth 100", "define maxplayerhealth 100"},
        {"define  MAXPLAYERHEALTH 100", "define  MAXPLAYERHEALTH 100"},
        {"define\tMAXPLAYERHEALTH 100", "define\tMAXPLAYERHEALTH 100"},
        {"defineXMAXPLAYERHEALTH 100", "defineXMAXPLAYERHEALTH 100"},
        {"defineMAXPLAYERHEALTH 100", "defineMAXPLAYERHEALTH 100"},
        {"  define MAXPLAYERHEALTH 100", "  define MAXPLAYERHEALTH 100"},
        {"define YELLSOUNDS 12", "define YELLSOUNDS 12"},
        {"defineskillname 0 PIECE OF PIZZA", "defineskillname 0 PIECE OF PIZZA"},
        {"definelevelname 3 7 OTHER.MAP 09:59 09:59 OLD NAME",
         "definelevelname 0 0 ALPHA.MAP 01:45 01:45 ROOFTOP RUMBLE"},
        {"Definelevelname 0 1 X.MAP 00:00 00:00 NOT A LEVEL",
         "Definelevelname 0 1 X.MAP 00:00 00:00 NOT A LEVEL"},
        {"define MAXPLAYERHEALTH 999", "define MAXPLAYERHEALTH 345"},
        {"definelevelname", "definelevelname 0 1 beta.map 02:00 01:30 SUBWAY  WITH  BLANKS"},
        {"definelevelname 0 2 E1L3.MAP 01:00 01:00 KEPT, SLOT EMPTY",
         "definelevelname 0 2 E1L3.MAP 01:00 01:00 KEPT, SLOT EMPTY"},
        {"definelevelnameX 0 3", "definelevelname 0 3 DELTA.MAP 03:00 02:00 ORBITAL"},
        {"definelevelname 0 4 E1L5.MAP 01:00 01:00 KEPT, NO ROW",
         "definelevelname 0 4 E1L5.MAP 01:00 01:00 KEPT, NO ROW"},
        {"define RUNNINGSPEED 53200", "define RUNNINGSPEED 54000"},
        {"define CAMERASDESTRUCTABLE YES // cameras", "define CAMERASDESTRUCTABLE NO"},
        {"define FREEZERHURTOWNER NO", "define FREEZERHURTOWNER YES"},
        {"define TRIPBOMBBLASTRADIUS 3880", "define TRIPBOMBBLASTRADIUS 4000"},
        {"definequote 0 AUTO AIMING", "definequote 0 AUTO AIMING"},
    };
    // Whatever ends the pristine lines, and whichever line comes last without a line end,
    // the same lines change or stay: the file's first n lines give the first n lines.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        // Every prefix of the table is written on its own, so a line's result cannot depend on the
        // lines after it, and each row in turn becomes the last line.
        for (std::size_t n = 1; n <= std::size(table); ++n) {
            for (const bool lastEnds : {true, false}) {
                // An empty last line without a line end is no line at all.
                if (!lastEnds && table[n - 1].first.empty()) continue;
                std::string pristine, expected;
                for (std::size_t i = 0; i < n; ++i) {
                    if (i > 0) pristine += end;
                    pristine += table[i].first;
                    expected += table[i].second + "\r\n";
                }
                if (lastEnds) pristine += end;
                EXPECT_EQ(scene.write(pristine), expected)
                    << "line end "
                    << (end == "\r\n" ? "CR LF"
                        : end == "\n" ? "LF"
                                      : "CR")
                    << ", last line " << (lastEnds ? "ended: " : "not ended: ")
                    << table[n - 1].first;
            }
        }
    }

    // Flipped back, and with a lone CR between two lines and no final end, the two switches must
    // give YES and NO the other way round.
    scene.stats.setCameraDestroyable(true);
    scene.stats.setFreezeHurtOwner(false);
    EXPECT_EQ(scene.write("define CAMERASDESTRUCTABLE NO\rdefine FREEZERHURTOWNER YES"),
              "define CAMERASDESTRUCTABLE YES\r\ndefine FREEZERHURTOWNER NO\r\n");
}

TEST(UserConWriter, EveryLineEndsInCrLfWhateverThePristineCopyUsed) {
    Scene scene;
    // LF then CR is two line ends, not one pair, because only CR followed by LF counts as a single
    // end; so "a\r\r\nb\n\n" holds four lines, and empty input writes nothing.
    const std::pair<std::string, std::string> table[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"\r\n\r\n", "\r\n\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"a\r\nb\r", "a\r\nb\r\n"},
        {"a\r\n\r", "a\r\n\r\n"},
        {"a\r\r\nb\n\n", "a\r\n\r\nb\r\n\r\n"},
        {"define MAXPLAYERHEALTH 1", "define MAXPLAYERHEALTH 100\r\n"},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(scene.write(in), out) << in;
}

TEST(UserConWriter, ALoneLineEndOrADefineAnywhereInALongFileIsFound) {
    // Long unchanged stretches are passed over in blocks; whatever the offset of a lone CR,
    // a lone LF or a define line, it is found as if the file were read line by line.
    Scene scene;
    // Each piece of lines ends in CR LF, so inserting odd at every offset from 0 to the end of
    // both copies puts it at a line start, mid-line and between a CR and its LF.
    const std::string lines = "// a comment line of some length\r\nsound KICK 0 1 2\r\n";
    for (const std::string odd : {"\r", "\n", "\r\r\n", "\r\ndefine MAXPLAYERHEALTH 7\r\n"}) {
        for (std::size_t at = 0; at <= lines.size() * 2; ++at) {
            std::string in = lines + lines;
            in.insert(at, odd);
            in += "last";
            // The expected text is the input split and rejoined line by line, which the writer
            // must match however it skips ahead.
            std::string expected = joinLinesCrLf(splitLines(in));
            const auto define = expected.find("define MAXPLAYERHEALTH 7");
            // 24 is the length of "define MAXPLAYERHEALTH 7"; only a define at a line start is
            // rewritten, here to the default box text 100.
            if (define != std::string::npos && (define == 0 || expected[define - 1] == '\n'))
                expected.replace(define, 24, "define MAXPLAYERHEALTH 100");
            EXPECT_EQ(scene.write(in), expected) << at << " " << odd.size();
        }
    }
}

TEST(UserConWriter, LevelLinesPastTheFortyFourSlotsAreKept) {
    // The fixture's level lines give 46 rows, of which the loop below checks that the first 44
    // take slot names.
    const std::string pristine = fixtures::userCon(46);
    Scene scene;
    scene.levels.appendFromBytes(std::string(pristine));
    ASSERT_EQ(scene.levels.rowCount(), 46);
    // Every slot gets a distinct name, so a row paired with the wrong slot shows in the comparison
    // below.
    for (int i = 0; i < MapSlots::kSlotCount; ++i)
        scene.maps.mapName[static_cast<std::size_t>(i)] = "SLOT" + std::to_string(i) + ".MAP";

    const std::string written = scene.write(pristine);
    // The write neither adds nor drops a line.
    EXPECT_EQ(splitLines(written).size(), splitLines(pristine).size());
    LevelTable back;
    back.appendFromBytes(std::string(written));
    ASSERT_EQ(back.rowCount(), 46);
    for (std::size_t i = 0; i < 44; ++i) {
        EXPECT_EQ(back.rows()[i].map, "SLOT" + std::to_string(i) + ".MAP");
        // Only the map changes; each title stays as the fixture wrote it.
        EXPECT_EQ(back.rows()[i].title, fixtures::levelTitle(static_cast<int>(i)));
    }
    // Rows 44 and 45 have no slot and keep the map names of the pristine file.
    EXPECT_EQ(back.rows()[44].map, "E5L1.MAP");
    EXPECT_EQ(back.rows()[45].map, "E5L2.MAP");
}

// The define table as the Stats window shows it: each NAME and the box whose text it takes
// ("" for the two check boxes, which give "YES" or "NO").
struct DefineBox {
    const char* name;
    // The StatsLayout box name, or CameraDestroyable or FreezeHurtOwner for the two switches,
    // which have no box index.
    const char* box;
    // Index of the bar within that box; 0 and unused for the switches.
    int index;
};
// In DefineTable order, which the next test compares row by row; indices within a box need not run
// in sequence, as the boss and blast radius rows show.
const DefineBox kDefineBoxes[] = {
    {"MAXPLAYERHEALTH", "Actors_PlayOpt", 0},
    {"MAXWATERFOUNTAINHEALTH", "Actors_PlayOpt", 1},
    {"MAXPLAYERATOMICHEALTH", "Actors_PlayOpt", 2},
    {"STARTARMORHEALTH", "Actors_PlayOpt", 3},
    {"RUNNINGSPEED", "Actors_PlayOpt", 4},
    {"SWEARFREQUENCY", "Actors_PlayOpt", 5},
    {"CAMERASDESTRUCTABLE", "CameraDestroyable", 0},
    {"BOSS1STRENGTH", "Actors_EnemyBoss", 0},
    {"BOSS2STRENGTH", "Actors_EnemyBoss", 2},
    {"BOSS3STRENGTH", "Actors_EnemyBoss", 3},
    {"BOSS1PALSTRENGTH", "Actors_EnemyBoss", 1},
    {"COMMANDERSTRENGTH", "Actors_EnemyHealth", 7},
    {"LIZSTRENGTH", "Actors_EnemyHealth", 6},
    {"PIGCOPSTRENGTH", "Actors_EnemyHealth", 5},
    {"DRONESTRENGTH", "Actors_EnemyHealth", 4},
    {"OCTASTRENGTH", "Actors_EnemyHealth", 3},
    {"RECONSTRENGTH", "Actors_EnemyOther", 1},
    {"CAPTAINSTRENGTH", "Actors_EnemyHealth", 2},
    {"ROTTURRETSTRENGTH", "Actors_EnemyOther", 0},
    {"SHARKSTRENGTH", "Actors_EnemyHealth", 1},
    {"TURRETSTRENGTH", "Actors_EnemyOther", 2},
    {"TROOPSTRENGTH", "Actors_EnemyHealth", 0},
    {"KNEE_WEAPON_STRENGTH", "Weapons_Str", 0},
    {"PISTOL_WEAPON_STRENGTH", "Weapons_Str", 1},
    {"SHOTGUN_WEAPON_STRENGTH", "Weapons_Str", 2},
    {"CHAINGUN_WEAPON_STRENGTH", "Weapons_Str", 3},
    {"RPG_WEAPON_STRENGTH", "Weapons_Str", 4},
    {"HANDBOMB_WEAPON_STRENGTH", "Weapons_Str", 5},
    {"SHRINKER_WEAPON_STRENGTH", "Weapons_Str", 6},
    {"MORTER_WEAPON_STRENGTH", "Weapons_Str", 7},
    {"FREEZETHROWER_WEAPON_STRENGTH", "Weapons_Str", 8},
    {"TRIPBOMB_STRENGTH", "Weapons_Str", 9},
    {"MAXPISTOLAMMO", "Weapons_Ammo", 1},
    {"MAXSHOTGUNAMMO", "Weapons_Ammo", 2},
    {"MAXCHAINGUNAMMO", "Weapons_Ammo", 3},
    {"MAXRPGAMMO", "Weapons_Ammo", 4},
    {"MAXHANDBOMBAMMO", "Weapons_Ammo", 5},
    {"MAXSHRINKERAMMO", "Weapons_Ammo", 6},
    {"MAXDEVISTATORAMMO", "Weapons_Ammo", 7},
    {"MAXFREEZEAMMO", "Weapons_Ammo", 8},
    {"MAXTRIPBOMBAMMO", "Weapons_Ammo", 9},
    {"PISTOLAMMOAMOUNT", "Actors_Items", 0},
    {"SHOTGUNAMMOAMOUNT", "Actors_Items", 1},
    {"CHAINGUNAMMOAMOUNT", "Actors_Items", 2},
    {"RPGAMMOBOX", "Actors_Items", 3},
    {"HANDBOMBBOX", "Actors_Items", 4},
    {"CRYSTALAMMOAMOUNT", "Actors_Items", 5},
    {"DEVISTATORAMMOAMOUNT", "Actors_Items", 6},
    {"FREEZEAMMOAMOUNT", "Actors_Items", 7},
    {"STEROID_AMOUNT", "Actors_Items", 8},
    {"SHIELD_AMOUNT", "Actors_Items", 9},
    {"SCUBA_AMOUNT", "Actors_Items", 10},
    {"HOLODUKE_AMOUNT", "Actors_Items", 11},
    {"JETPACK_AMOUNT", "Actors_Items", 12},
    {"BOOT_AMOUNT", "Actors_Items", 13},
    {"GENERICIMPACTDAMAGE", "WhatsLeft", 0},
    {"COOL_EXPLOSION_STRENGTH", "WhatsLeft", 1},
    {"NUMFREEZEBOUNCES", "WhatsLeft", 2},
    {"FREEZERHURTOWNER", "FreezeHurtOwner", 0},
    {"RPGBLASTRADIUS", "Weapons_Blast", 4},
    {"PIPEBOMBRADIUS", "Weapons_Blast", 5},
    {"SHRINKERBLASTRADIUS", "Weapons_Blast", 6},
    {"TRIPBOMBBLASTRADIUS", "Weapons_Blast", 9},
};

TEST(DefineTable, HoldsTheGamesSixtyThreeNamesWithTheirBoxesInOrder) {
    const auto& rows = DefineTable::rows();
    ASSERT_EQ(rows.size(), std::size(kDefineBoxes));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DefineBox& expected = kDefineBoxes[i];
        const DefineTable::Row& row = rows[i];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(row.name, expected.name);
        const std::string box = expected.box;
        if (box == "CameraDestroyable") {
            EXPECT_EQ(row.source, DefineTable::Row::Source::CameraSwitch);
        } else if (box == "FreezeHurtOwner") {
            EXPECT_EQ(row.source, DefineTable::Row::Source::FreezerSwitch);
        } else {
            EXPECT_EQ(row.source, DefineTable::Row::Source::Box);
            // For a box row, both its group's box name and its bar index must match, so a row
            // pointing at the wrong bar of the right box fails.
            EXPECT_STREQ(StatsLayout::group(row.group).boxName, expected.box);
            EXPECT_EQ(row.index, expected.index);
        }
    }
}

TEST(DefineTable, TakesEveryEnabledStatsBoxOnceAndNoNameBeginsAnother) {
    const auto& rows = DefineTable::rows();
    std::set<std::pair<int, int>> boxes;
    int cameras = 0, freezers = 0;
    for (const auto& row : rows) {
        switch (row.source) {
            case DefineTable::Row::Source::Box:
                // A box row may only read a bar that is enabled in the layout.
                EXPECT_TRUE(StatsLayout::bar(row.group, row.index).enabled) << row.name;
                // insert returns false for a group and index already taken, so no two rows may
                // share a box.
                EXPECT_TRUE(boxes.insert({static_cast<int>(row.group), row.index}).second)
                    << row.name;
                break;
            case DefineTable::Row::Source::CameraSwitch:
                ++cameras;
                break;
            case DefineTable::Row::Source::FreezerSwitch:
                ++freezers;
                break;
        }
        // No name may begin another: the writer takes any line whose text after "define " starts
        // with a name, as MAXPLAYERHEALTHBONUS showed, so a name that began another would capture
        // that other's lines.
        for (const auto& other : rows) {
            if (&other != &row) {
                EXPECT_FALSE(startsWith(other.name, row.name)) << row.name << " / " << other.name;
            }
        }
    }
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(freezers, 1);
    std::size_t enabled = 0;
    for (const auto& place : StatsLayout::places())
        enabled += place.kind == StatsLayout::Place::Kind::Bar;
    // With the boxes already counted without repeats, this holds only if the rows cover as many
    // boxes as the layout has bar places.
    EXPECT_EQ(boxes.size(), enabled);
}

TEST(DefineTable, EveryDefineLineCarriesItsBoxText) {
    Scene scene;
    // A value of its own in every enabled bar, so a row that reads the wrong box shows.
    int next = 1;
    for (const auto& g : StatsLayout::groups())
        for (int i = 0; i < g.count; ++i)
            if (StatsLayout::bar(g.group, i).enabled)
                scene.stats.setValue(g.group, i, StatsLayout::bar(g.group, i).min + next++);
    const std::string pristine = fixtures::userCon(44);
    // The two switches are set opposite each other in both passes, so a camera row reading the
    // freezer switch, or the reverse, fails in one of them.
    for (bool ticked : {false, true}) {
        scene.stats.setCameraDestroyable(ticked);
        scene.stats.setFreezeHurtOwner(!ticked);
        const auto written = splitLines(scene.write(pristine));
        ASSERT_EQ(written.size(), splitLines(pristine).size());
        std::size_t seen = 0;
        for (const auto& expected : kDefineBoxes) {
            std::string value;
            if (std::string(expected.box) == "CameraDestroyable") {
                value = ticked ? "YES" : "NO";
            } else if (std::string(expected.box) == "FreezeHurtOwner") {
                value = ticked ? "NO" : "YES";
            } else {
                // The expected text is looked up through the group whose box name matches, so it
                // comes from the layout, not from DefineTable.
                for (const auto& g : StatsLayout::groups())
                    if (std::string(g.boxName) == expected.box)
                        value = scene.stats.boxText(g.group, expected.index);
            }
            // An empty value means the box name matched no group in the layout.
            ASSERT_FALSE(value.empty()) << expected.name;
            const std::string prefix = std::string("define ") + expected.name + " ";
            for (const auto& line : written) {
                if (!startsWith(line, prefix)) continue;
                EXPECT_EQ(line, prefix + value);
                ++seen;
            }
        }
        // Each matching line adds one, so if the fixture holds each define exactly once, this
        // total shows every name was found and rewritten.
        EXPECT_EQ(seen, std::size(kDefineBoxes));
    }
}

TEST(NewUserCon, ComesFromThePristineCopyOfTheVersion) {
    // Version 1.3D reads CONRestore.VT and the others read CONPlutonium.VT; the two files differ
    // in their first line and line ends, and both come out in CR LF with the define rewritten.
    for (const char* version : {"1.3D", "1.4", "1.5"}) {
        TestBed bed(version);
        ASSERT_TRUE(bed.start());
        bed.write("app/CONRestore.VT", "// RESTORE\r\ndefine MAXPLAYERHEALTH 1");
        bed.write("app/CONPlutonium.VT", "// PLUTONIUM\ndefine MAXPLAYERHEALTH 1\n");
        std::string bytes;
        ASSERT_TRUE(UserConWriter::newUserCon(*bed.session, bytes));
        const std::string expected = std::string(version) == "1.3D" ? "// RESTORE" : "// PLUTONIUM";
        EXPECT_EQ(bytes, expected + "\r\ndefine MAXPLAYERHEALTH " +
                             bed.session->stats.boxText(BarGroup::PlayOpt, 0) + "\r\n")
            << version;
    }
}

TEST(NewUserCon, AMissingPristineCopyIsNamedInTheFailure) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    // The default bed's version reads CONPlutonium.VT, so removing it leaves no pristine copy to
    // read.
    ASSERT_EQ(::unlink(bed.path("app/CONPlutonium.VT").c_str()), 0);
    std::string bytes;
    const IoResult result = UserConWriter::newUserCon(*bed.session, bytes);
    // IoResult converts to false on failure, and its reason must start with the full path of the
    // missing file followed by a CR.
    EXPECT_FALSE(result);
    EXPECT_EQ(
        result.reason.rfind("Vantrel could not read " + bed.path("app") + "/CONPlutonium.VT\r", 0),
        0u)
        << result.reason;
}

}  // namespace
}  // namespace vt::test
