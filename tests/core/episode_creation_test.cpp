#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "ChildProcess.h"
#include "FaultyBed.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "FolderWriter.h"
#include "GameFixtures.h"
#include "OtherInstance.h"
#include "PermissionBitsHonoured.h"
#include "SpecialFiles.h"
#include "episode_core/EpisodeCreation.h"
#include "episode_core/Startup.h"
#include "maps_section/MapEntries.h"
#include "maps_section/MapFolder.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

const char* const kClosingNote =
    "!\r\rNOTE:  To restore these setting back to their originals, use the RESTORE USER.CON "
    "option, CLEAN DUKE DIR removes all of the Map, Voc, Wav, Mid, and Art files from Duke's "
    "Folder.";

// Puts a name staged in WorkFolder into MapHolder; a map goes into the next slot, as Add
// Map Entry puts it.
void stageName(Session& session, const std::string& name) {
    auto& maps = session.maps;
    if (!MapSlots::isMapName(name)) {
        maps.mapHolder.push_back(name);
        return;
    }
    maps.enterStaged(maps.nextSlot, name);
    maps.newMaps.push_back(MapSlots::label(maps.nextSlot) + " " + name);
    MapEntries::advance(session);
}

// A started session on the faulty file system, with maps staged in the work folder.
class Creation : public FaultyBed {
public:
    // With `userCon`, the game's USER.CON and the pristine copy hold it in place of the bed's.
    explicit Creation(const std::string& version = "1.5", int levels = 44,
                      const std::string& userCon = {})
        : FaultyBed(version, levels) {
        if (!userCon.empty()) {
            write("game/USER.CON", userCon);
            write("app/CONPlutonium.VT", userCon);
        }
        started = startFaulty();
        before = read("game/USER.CON");
    }

    std::string gameShown() const { return path("game"); }

    // Puts a file into WorkFolder and its name into MapHolder, as staging does; a map goes
    // into the next slot, as Add Map Entry puts it.
    void stage(const std::string& name, const std::string& bytes) {
        write("temp/VTTemp/" + name, bytes);
        stageName(faulty, name);
    }

    // Puts a user's map in a folder of its own and lists that folder in File1, for Add Map
    // Entry (without the title prompt) to take it from line 0.
    void offerMap(const std::string& name) {
        faulty.maps.promptRename = false;
        ::mkdir(path("picked").c_str(), 0755);
        write("picked/" + name, "a user's map");
        MapFolder::pointAt(faulty, path("picked"));
    }

    // Answers the question with Yes and expects `boxes` more boxes after it.
    void createAnsweringYes(int boxes) {
        ui.expectMessage(Answer::Yes);
        for (int i = 0; i < boxes; ++i) ui.expectMessage();
        EpisodeCreation::click(faulty);
    }

    void expectArrowAgain() const {
        const std::vector<std::pair<Window, bool>> hourglass = {{Window::Application, true},
                                                                {Window::Application, false}};
        EXPECT_EQ(ui.busyChanges, hourglass);
    }

    bool started = false;
    std::string before;
};

TEST(CreateEpisodeClick, FillsToTheVersionsLastSlotWithinTheSlotLimitThenAsks) {
    const struct {
        const char* version;
        int levels;
        int filledBefore;
        int filledAfter;
    } cases[] = {
        {"1.5", 44, 10, 44},  {"1.4", 44, 0, 44},  {"1.3D", 44, 10, 33},
        {"1.3D", 44, 33, 33}, {"1.5", 44, 44, 44}, {"1.5", 30, 5, 30},
    };
    for (const auto& c : cases) {
        Creation bed(c.version, c.levels);
        ASSERT_TRUE(bed.started);
        for (int i = 0; i < c.filledBefore; ++i) MapEntries::insertDefaultEntry(bed.faulty);
        bed.ui.expectMessage(Answer::No);
        EpisodeCreation::click(bed.faulty);

        const auto& maps = bed.faulty.maps;
        EXPECT_EQ(maps.nextSlot, c.filledAfter) << c.version << " " << c.filledBefore;
        EXPECT_EQ(static_cast<int>(maps.newMaps.size()), c.filledAfter);
        for (int i = 0; i < MapSlots::kSlotCount; ++i)
            EXPECT_EQ(maps.mapName[static_cast<std::size_t>(i)].empty(), i >= c.filledAfter) << i;

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        const auto& box = bed.ui.boxes[0];
        EXPECT_EQ(box.text, "Creating an Episode replaces " + bed.gameShown() +
                                "/USER.CON with the changes you have just made.  Also, keep in "
                                "mind that some outside files may need to be added to Duke's "
                                "folder.\r\rAre you sure you want to make these changes now?");
        EXPECT_EQ(box.caption, "Creating Episode...");
        EXPECT_EQ(box.buttons, Buttons::YesNo);
        EXPECT_EQ(box.defaultAnswer, Answer::Yes);
        // No writes and copies nothing, and the pointer never changed.
        EXPECT_EQ(bed.read("game/USER.CON"), bed.before);
        EXPECT_TRUE(bed.faultyFs.copies.empty());
        EXPECT_TRUE(bed.ui.busyChanges.empty());
    }
}

TEST(CreateEpisode, RewritesCopiesEveryStagedNameInOrderAndReports) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.stage("MINE.MAP", fixtures::buildMap(1, 0, true));
    bed.stage("dethtoll.mid", "MThd");
    bed.faulty.maps.mapHolder.push_back("MINE.MAP");  // staged twice: copied twice, no message
    bed.write("game/mine.map", "an older map of that name");
    ASSERT_EQ(::rename(bed.path("game/USER.CON").c_str(), bed.path("game/User.Con").c_str()), 0);
    bed.faulty.limitList.entries = {"user.con", "E1L1.MAP"};  // USER.CON itself is not consulted
    bed.createAnsweringYes(1);

    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              "Finished editing " + bed.gameShown() + "/USER.CON" + kClosingNote);
    EXPECT_EQ(bed.ui.boxes[1].caption, bed.faulty.messageTitle);
    EXPECT_EQ(bed.faultyFs.copies,
              (std::vector<std::string>{bed.path("game/MINE.MAP"), bed.path("game/dethtoll.mid"),
                                        bed.path("game/MINE.MAP")}));
    // The map takes its place under the name USER.CON gives it; USER.CON keeps its own.
    EXPECT_EQ(bed.fs.listFiles(bed.path("game"), "*"),
              (std::vector<std::string>{"dethtoll.mid", "Duke3d.cfg", "MINE.MAP", "User.Con"}));
    EXPECT_EQ(bed.read("game/MINE.MAP"), fixtures::buildMap(1, 0, true));
    EXPECT_EQ(bed.read("game/dethtoll.mid"), "MThd");
    EXPECT_NE(bed.read("game/User.Con"), bed.before);
    EXPECT_EQ(splitLines(bed.read("game/User.Con")).size(), splitLines(bed.before).size());
    bed.expectArrowAgain();
}

TEST(CreateEpisode, AnEmptyMapHolderStillRewritesAndReports) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.faulty.stats.setValue(BarGroup::PlayOpt, 0, 250);
    bed.createAnsweringYes(1);
    EXPECT_NE(bed.read("game/USER.CON").find("\r\ndefine MAXPLAYERHEALTH 250\r\n"),
              std::string::npos);
    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u);
    EXPECT_TRUE(bed.faultyFs.copies.empty());
    bed.expectArrowAgain();
}

// A user who never opens the Stats section keeps the values of the game's own USER.CON.
TEST(CreateEpisode, WritesTheGameValuesOfTheVersionWithoutTheStatsSection) {
    struct Case {
        const char* version;
        const char* swearing;
        const char* freezer;
        const char* shrinker;
    };
    for (const Case& c : {Case{"1.3D", "42", "16", "650"}, Case{"1.4", "100", "20", "680"},
                          Case{"1.5", "100", "20", "680"}}) {
        SCOPED_TRACE(c.version);
        Creation bed(c.version);
        ASSERT_TRUE(bed.started);
        bed.createAnsweringYes(1);
        const std::string written = bed.read("game/USER.CON");
        for (const std::string& line :
             {std::string("define SWEARFREQUENCY ") + c.swearing,
              std::string("define FREEZETHROWER_WEAPON_STRENGTH ") + c.freezer,
              std::string("define SHRINKERBLASTRADIUS ") + c.shrinker})
            EXPECT_NE(written.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
}

// The protected list is checked before anything is written: the game folder stays as it was.
TEST(CreateEpisode, StopsAtTheFirstProtectedNameInMapHolderBeforeAnyChange) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.stage("FIRST.MAP", "first");
    bed.stage("Second.Map", "second");
    bed.stage("THIRD.MAP", "third");
    bed.stage("dethtoll.mid", "MThd");
    bed.faulty.limitList.entries = {"DETHTOLL.MID", "SECOND.MAP"};
    const auto before = folderSnapshot(bed.path("game"));
    bed.createAnsweringYes(1);

    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              "Vantrel will not overwrite Second.Map, because it is a DeLimited File.  Your Map "
              "Files will not be copied until you either make changes to your DeLimited List, "
              "or choose another file.");
    EXPECT_EQ(bed.ui.boxes[1].caption, bed.faulty.messageTitle);
    EXPECT_EQ(folderSnapshot(bed.path("game")), before);
    EXPECT_EQ(bed.read("game/USER.CON"), bed.before);
    EXPECT_TRUE(bed.faultyFs.copies.empty());
    bed.expectArrowAgain();
}

// A map whose slot was undone stays staged but is not copied while its level plays the
// game's own map, even where that map has the staged file's name; filled again, it is.
TEST(CreateEpisode, CopiesAStagedMapOnlyWhileASlotHoldsIt) {
    struct Case {
        const char* what;
        const char* map;
        bool fillAgain;
    };
    // Filled again, a map named like the second level's own would be played there too and
    // is refused; one of another name is copied.
    for (const Case& c :
         {Case{"undone", "E1L2.MAP", false}, Case{"filled again", "OWN.MAP", true}}) {
        SCOPED_TRACE(c.what);
        Creation bed;
        ASSERT_TRUE(bed.started);
        auto& s = bed.faulty;
        bed.offerMap(c.map);
        ASSERT_EQ(s.maps.mapFiles, std::vector<std::string>{c.map});
        MapEntries::addMapEntry(s, 0);
        ASSERT_EQ(s.maps.mapName[0], c.map);
        MapEntries::undoLastEntry(s);
        if (c.fillAgain) MapEntries::addMapEntry(s, 0);
        bed.stage("dethtoll.mid", "MThd");
        MapEntries::insertAllDefaults(s);
        ASSERT_EQ(s.maps.mapName[1], "E1L2.MAP");  // the level's own map
        EXPECT_EQ(bed.read(std::string("temp/VTTemp/") + c.map), "a user's map");
        bed.ui.busyChanges.clear();
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u);
        EXPECT_EQ(bed.read("game/dethtoll.mid"), "MThd");
        EXPECT_EQ(bed.fs.exists(bed.path(std::string("game/") + c.map)), c.fillAgain);
        if (c.fillAgain) {
            EXPECT_EQ(bed.read(std::string("game/") + c.map), "a user's map");
        }
        bed.expectArrowAgain();
    }
}

// The game takes a map in its folder before its own map of that name: a staged map named
// like the game's own map of another filled slot would be played there too. Create Episode
// stops before anything changes; in its own level's slot the map goes in as before.
TEST(CreateEpisode, AStagedMapNamedLikeAnotherLevelsOwnMapStopsBeforeAnyChange) {
    struct Case {
        const char* what;
        const char* map;
        int slot;               // the slot the map is added to
        const char* stoppedBy;  // the level that keeps the game's map of that name, or none
    };
    const Case cases[] = {
        {"E1L1's map in E1L3", "E1L1.MAP", 2, "E1L1"},
        {"another case of the name", "e2l4.Map", 0, "E2L4"},
        {"in its own level's slot", "E1L3.MAP", 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Creation bed;
        ASSERT_TRUE(bed.started);
        auto& s = bed.faulty;
        for (int i = 0; i < c.slot; ++i) MapEntries::insertDefaultEntry(s);
        bed.offerMap(c.map);
        MapEntries::addMapEntry(s, 0);
        ASSERT_EQ(s.maps.mapName[static_cast<std::size_t>(c.slot)], c.map);
        const auto game = folderSnapshot(bed.path("game"));
        bed.ui.busyChanges.clear();
        bed.faultyFs.copies.clear();  // the staging copy
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        if (!c.stoppedBy) {
            EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u);
            EXPECT_EQ(bed.read(std::string("game/") + c.map), "a user's map");
            continue;
        }
        const std::string other = c.stoppedBy;
        const std::string chosen = MapSlots::label(c.slot).substr(0, 4);
        EXPECT_EQ(bed.ui.boxes[1].text,
                  "Vantrel will not create this episode: your map " + std::string(c.map) +
                      ", chosen for " + chosen + ", has the name of the game's own map of " +
                      other + " (" + other +
                      ".MAP), which that level keeps.  The game takes a map in its folder before "
                      "its own map of that name, so it would play your map as " +
                      other + " too.\r\rRename the file, or fill " + other +
                      " with it, then create the episode again.  Nothing has been written or "
                      "copied.");
        EXPECT_EQ(bed.ui.boxes[1].caption, s.messageTitle);
        EXPECT_EQ(folderSnapshot(bed.path("game")), game);
        EXPECT_EQ(bed.read("game/USER.CON"), bed.before);
        EXPECT_TRUE(bed.faultyFs.copies.empty());
        bed.expectArrowAgain();
    }
}

// Level lines padded with runs of blanks, as real USER.CON files have them: read as the game
// reads them, filled with their own maps and written back with every field in its place.
TEST(CreateEpisode, PaddedLevelLinesKeepTheirFieldsThroughCreateEpisode) {
    struct Level {
        std::string volume, level, map, parTime, designersTime, title;
    };
    // The blanks before the volume, the level, the map, the par time, the designers' time
    // and the title of a line, by the line's place.
    const std::vector<std::vector<int>> paddings = {
        {1, 1, 2, 2, 1, 1}, {1, 1, 3, 3, 1, 1}, {1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 2, 3}};
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
        std::vector<Level> levels;
        std::string file = "// a mod's levels\r\ndefine MAXPLAYERHEALTH 100\r\n";
        for (std::size_t i = 0; i < 44; ++i) {
            const std::string n = std::to_string(i);
            levels.push_back({std::to_string(i / 11), std::to_string(i % 11), "L" + n + ".map",
                              "0" + std::to_string(i % 10) + ":45", "00:" + std::to_string(10 + i),
                              "LEVEL  " + n + " OF THE MOD"});
            const Level& l = levels.back();
            const std::string fields[] = {l.volume,  l.level,         l.map,
                                          l.parTime, l.designersTime, l.title};
            std::string line = "definelevelname";
            for (std::size_t f = 0; f < 6; ++f)
                line += std::string(static_cast<std::size_t>(paddings[i % 4][f]), ' ') + fields[f];
            file += line + lineEnd;
        }
        file += "definequote 0 AUTO AIMING" + lineEnd;

        Creation bed("1.5", 44, file);
        ASSERT_TRUE(bed.started);
        auto& s = bed.faulty;
        auto expectFields = [&levels](const LevelTable& table, std::size_t changedSlot) {
            ASSERT_EQ(table.rowCount(), 44);
            for (std::size_t i = 0; i < 44; ++i) {
                const LevelRow& row = table.rows()[i];
                const Level& l = levels[i];
                EXPECT_EQ((std::vector<std::string_view>{row.volume, row.level, row.parTime,
                                                         row.designersTime, row.title}),
                          (std::vector<std::string_view>{l.volume, l.level, l.parTime,
                                                         l.designersTime, l.title}))
                    << "row " << i;
                EXPECT_EQ(row.map, i == changedSlot ? "MINE.MAP" : l.map) << "row " << i;
            }
        };
        expectFields(s.levelTable, 44);

        MapEntries::insertAllDefaults(s);
        for (std::size_t i = 0; i < 44; ++i) EXPECT_EQ(s.maps.mapName[i], levels[i].map) << i;

        // Slot 5 takes a map of the user's; the others keep their level's own.
        MapEntries::undoAllEntries(s);
        for (int i = 0; i < 5; ++i) MapEntries::insertDefaultEntry(s);
        bed.stage("MINE.MAP", "mine");
        bed.createAnsweringYes(1);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u);

        const std::string written = bed.read("game/USER.CON");
        EXPECT_EQ(splitLines(written).size(), splitLines(file).size());
        LevelTable back;
        back.appendFromBytes(std::string(written));
        expectFields(back, 5);
        EXPECT_EQ(bed.read("game/MINE.MAP"), "mine");
    }
}

// A USER.CON that is a link leading to no file is said as such: the link and where it
// leads.
TEST(CreateEpisode, AUserConLinkThatLeadsToNoFileIsNamedWithWhereItLeads) {
    const struct {
        const char* what;
        const char* leadsTo;  // relative to the game folder
        std::string reason;   // after the link's name
    } cases[] = {
        {"a link in a circle", "ROUND.CON",
         ": the link leads to {GAME}/ROUND.CON and from there "
         "round in a circle"},
        {"a link to a folder", "../maps", ": the link leads to {GAME}/../maps, a folder"},
        {"a link to nothing", "OLD.CON",
         ": the link leads to {GAME}/OLD.CON, where there is no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.stage("FIRST.MAP", "first");
        const std::string userCon = bed.path("game/USER.CON");
        ASSERT_EQ(::unlink(userCon.c_str()), 0);
        ASSERT_EQ(::symlink(c.leadsTo, userCon.c_str()), 0);
        ASSERT_EQ(::symlink("USER.CON", bed.path("game/ROUND.CON").c_str()), 0);
        const auto game = folderSnapshot(bed.path("game"));
        bed.createAnsweringYes(1);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        std::string reason = c.reason;
        reason.replace(reason.find("{GAME}"), 6, bed.gameShown());
        EXPECT_EQ(bed.ui.boxes[1].text,
                  "Could not find " + userCon + ": the name is a link that leads to no file.\r" +
                      userCon + reason +
                      "\r\rMake the link lead to the game's USER.CON, then try again.");
        EXPECT_EQ(bed.ui.boxes[1].caption, bed.faulty.messageTitle);
        EXPECT_EQ(folderSnapshot(bed.path("game")), game);
        bed.expectArrowAgain();
    }
}

TEST(CreateEpisode, AMissingOrHiddenUserConIsNotFound) {
    for (bool hidden : {false, true}) {
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.stage("FIRST.MAP", "first");
        if (hidden) {
            // Hidden and read-only: the existence test comes first.
            bed.faultyFs.hidden = {"USER.CON"};
            ASSERT_EQ(::chmod(bed.path("game/USER.CON").c_str(), 0444), 0);
            EXPECT_EQ(bed.faultyFs.attributes(bed.path("game/user.con")), 35);
        } else {
            ASSERT_EQ(::unlink(bed.path("game/USER.CON").c_str()), 0);
        }
        bed.createAnsweringYes(1);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text,
                  "Could not find " + bed.gameShown() +
                      "/USER.CON, please make sure that this file exists, or that it's attributes "
                      "are not set to hidden, then try again.");
        EXPECT_EQ(bed.ui.boxes[1].caption, bed.faulty.messageTitle);
        EXPECT_TRUE(bed.faultyFs.copies.empty());
        EXPECT_EQ(bed.fs.fileExists(bed.path("game/USER.CON")), hidden);
        if (hidden) {
            EXPECT_EQ(bed.read("game/USER.CON"), bed.before);
        }
        bed.expectArrowAgain();
    }
}

TEST(CreateEpisode, OnlyAttributeValuesOneAndThirtyThreeStopAsReadOnly) {
    const struct {
        int attributes;  // 0: the file's own (read-only on disk)
        bool stops;
    } cases[] = {{0, true}, {1, true}, {33, true}, {37, false}, {32, false}};
    for (const auto& c : cases) {
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.stage("FIRST.MAP", "first");
        if (c.attributes == 0)
            ASSERT_EQ(::chmod(bed.path("game/USER.CON").c_str(), 0444), 0);
        else
            bed.faultyFs.attributeValues["USER.CON"] = c.attributes;
        const int drawsBefore = bed.random.drawCount;
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u) << c.attributes;
        if (c.stops) {
            EXPECT_EQ(bed.ui.boxes[1].text,
                      bed.gameShown() +
                          "/USER.CON is set to ReadOnly.  You will need to change the attributes "
                          "for USER.CON to allow Vantrel to alter it's contents.");
            EXPECT_EQ(bed.ui.boxes[1].caption, "Read Only Error!");
            EXPECT_EQ(bed.random.drawCount, drawsBefore);  // a fixed caption, nothing drawn
            EXPECT_EQ(bed.read("game/USER.CON"), bed.before);
            EXPECT_TRUE(bed.faultyFs.copies.empty());
        } else {
            EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u) << c.attributes;
            EXPECT_EQ(bed.read("game/FIRST.MAP"), "first");
        }
        bed.expectArrowAgain();
    }
}

TEST(CreateEpisode, AFailedRewriteKeepsTheOldUserConAndStops) {
    const struct {
        const char* failing;  // the file whose operation fails
        bool write;
        const char* says;
    } cases[] = {
        {"USER.CON", true, "Vantrel could not write "},
        {"CONPLUTONIUM.VT", false, "Vantrel could not read "},
    };
    for (const auto& c : cases) {
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.stage("FIRST.MAP", "first");
        (c.write ? bed.faultyFs.failWrites : bed.faultyFs.failReads) = {c.failing};
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        const std::string& text = bed.ui.boxes[1].text;
        EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
        const std::string named =
            c.write ? bed.gameShown() + "/USER.CON" : bed.path("app") + "/CONPlutonium.VT";
        EXPECT_NE(text.find(named + "\r"), std::string::npos) << text;
        EXPECT_NE(text.find(c.write ? "No space left on device" : "Input/output error"),
                  std::string::npos);
        EXPECT_TRUE(endsWith(text, "\r\rUSER.CON keeps its previous contents.")) << text;
        EXPECT_EQ(bed.ui.boxes[1].caption, bed.faulty.messageTitle);
        EXPECT_EQ(bed.read("game/USER.CON"), bed.before);
        EXPECT_TRUE(bed.faultyFs.copies.empty());
        bed.expectArrowAgain();
    }
}

const char* const kNothingCopied =
    "\r\rNo staged file has been copied.\r\rUSER.CON keeps its previous contents.";

// A staged file that cannot be put in place, first or later in MapHolder: no file of the
// set is, and the message says so.
TEST(CreateEpisode, AFailedCopyNamesTheFileAndPutsNothingInPlace) {
    const struct {
        const char* failing;
        const char* why;
        const char* reason;  // in the message
    } cases[] = {
        {"FIRST.MAP", "missing from the work folder", "No such file or directory"},
        {"SECOND.MAP", "target read-only", "read-only"},
        {"THIRD.MAP", "target write fails", "No space left on device"},
        {"SECOND.MAP", "rename fails", "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + ", " + c.why);
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.stage("FIRST.MAP", "first");
        bed.stage("SECOND.MAP", "second");
        bed.stage("THIRD.MAP", "third");
        bed.write("game/first.map", "old first");
        const std::string why = c.why;
        if (why == "missing from the work folder") {
            ASSERT_EQ(::unlink(bed.path("temp/VTTemp/FIRST.MAP").c_str()), 0);
        } else if (why == "target read-only") {
            bed.write("game/second.map", "kept");
            ASSERT_EQ(::chmod(bed.path("game/second.map").c_str(), 0444), 0);
        } else if (why == "target write fails") {
            bed.faultyFs.failWrites = {"THIRD.MAP"};
        } else {
            // FIRST.MAP and its old spelling's move, then SECOND.MAP's rename.
            bed.faultyFs.disk.rename = renameFailingAt(3);
        }
        const auto before = folderSnapshot(bed.path("game"));
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        const std::string& text = bed.ui.boxes[1].text;
        EXPECT_EQ(text.rfind("Vantrel could not copy " + std::string(c.failing) + " into " +
                                 bed.gameShown() + "\r",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(text.find(".vt-"), std::string::npos) << text;
        EXPECT_TRUE(endsWith(text, kNothingCopied)) << text;
        EXPECT_EQ(bed.ui.boxes[1].caption, bed.faulty.messageTitle);
        EXPECT_EQ(folderSnapshot(bed.path("game")), before);
        bed.expectArrowAgain();
    }
}

// The real file layer out of room (a file-size limit in a child process): the large map
// cannot be written, and the game folder stays as it was, USER.CON included.
TEST(CreateEpisode, OutOfRoomForAStagedFileKeepsTheGameFolderAsItWas) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.faultyFs.disk = LocalFileSystem::DiskCalls::system();
    bed.stage("SMALL.MAP", "small");
    bed.stage("LARGE.MAP", std::string(1 << 20, 'x'));
    const auto before = folderSnapshot(bed.path("game"));
    ASSERT_LT(bed.before.size(), 256u * 1024);
    const std::string text = inChildWithFileSizeLimit(256 * 1024, [&bed] {
        bed.ui.expectMessage(Answer::Yes).expectMessage();
        EpisodeCreation::click(bed.faulty);
        return bed.ui.boxes.size() == 2 ? bed.ui.boxes[1].text : std::string("no message");
    });
    EXPECT_EQ(text, "Vantrel could not copy LARGE.MAP into " + bed.gameShown() + "\r" +
                        bed.path("game/LARGE.MAP") + ": " + std::strerror(EFBIG) + kNothingCopied);
    EXPECT_EQ(folderSnapshot(bed.path("game")), before);
}

// A staged file replaced by a link (to a file of the user's that only the user may read),
// a pipe or a folder is no staged map any more: Create Episode names it and stops before
// anything changes, and what the link leads to is never read.
TEST(CreateEpisode, AStagedFileThatIsNoLongerAPlainFileStopsBeforeAnyChange) {
    const struct {
        const char* kind;
        std::function<void(Creation&, const std::string&)> make;
    } cases[] = {
        {"a link",
         [](Creation& b, const std::string& p) {
             ASSERT_EQ(::symlink(b.path("maps/secret.txt").c_str(), p.c_str()), 0);
         }},
        {"a pipe",
         [](Creation&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
        {"a folder",
         [](Creation&, const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0777), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.write("maps/secret.txt", "the user's secret");
        ASSERT_EQ(::chmod(bed.path("maps/secret.txt").c_str(), 0600), 0);
        bed.stage("FIRST.MAP", "first");
        bed.stage("SECOND.MAP", "second");
        const std::string staged = bed.path("temp/VTTemp/SECOND.MAP");
        ASSERT_EQ(::unlink(staged.c_str()), 0);
        c.make(bed, staged);
        const auto game = folderSnapshot(bed.path("game"));
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text,
                  "Vantrel could not copy SECOND.MAP into " + bed.gameShown() + "\r" + staged +
                      ": is no longer a plain file (" + c.kind + ")" + kNothingCopied);
        EXPECT_EQ(folderSnapshot(bed.path("game")), game);
        EXPECT_EQ(bed.read("maps/secret.txt"), "the user's secret");
        bed.expectArrowAgain();
    }
}

// The work folder renamed away while the tool runs, and a folder of the user's, or a link
// to one, put under its name: staging, Create Episode and the exit go on with the folder
// the tool locked and never touch what took its name; the exit says that it left it.
TEST(CreateEpisode, AFolderPutInPlaceOfTheWorkFolderIsNeverUsed) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a folder" : "a folder");
        Creation bed;
        ASSERT_TRUE(bed.started);
        const std::string folder = bed.path("temp/VTTemp");
        bed.stage("FIRST.MAP", "first");
        bed.write("maps/SECOND.MAP", "second");
        ASSERT_EQ(::rename(folder.c_str(), bed.path("temp/moved").c_str()), 0);
        ASSERT_EQ(::mkdir(bed.path("maps/planted").c_str(), 0777), 0);
        bed.write("maps/planted/FIRST.MAP", "planted");
        bed.write("maps/planted/SECOND.MAP", "planted");
        if (link)
            ASSERT_EQ(::symlink(bed.path("maps/planted").c_str(), folder.c_str()), 0);
        else
            ASSERT_EQ(::rename(bed.path("maps/planted").c_str(), folder.c_str()), 0);
        const std::string planted = link ? bed.path("maps/planted") : folder;
        const auto theirs = folderSnapshot(planted);

        std::string second = "SECOND.MAP";
        ASSERT_TRUE(MapEntries::stageMap(bed.faulty, bed.path("maps"), second));
        stageName(bed.faulty, second);
        EXPECT_EQ(bed.read("temp/moved/SECOND.MAP"), "second");
        bed.createAnsweringYes(1);
        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes[1].text.rfind("Finished editing ", 0), 0u) << bed.ui.boxes[1].text;
        EXPECT_EQ(bed.read("game/FIRST.MAP"), "first");
        EXPECT_EQ(bed.read("game/SECOND.MAP"), "second");

        bed.ui.expectMessage();
        Startup::exit(bed.faulty, {});
        ASSERT_EQ(bed.ui.boxes.size(), 3u);
        EXPECT_EQ(bed.ui.boxes[2].text,
                  "Vantrel could not remove its work folder " + folder + "\r" + folder +
                      (link ? ": is a link, not a folder"
                            : ": another folder has taken the name of the one Vantrel used, and "
                              "is left as it is"));
        EXPECT_EQ(namesIn(bed.path("temp/moved")), std::vector<std::string>{});
        EXPECT_EQ(folderSnapshot(planted), theirs);
        EXPECT_EQ(bed.fs.isLink(folder), link);
    }
}

// In a game folder that a group shares, a link that another user planted is not written
// through, be it USER.CON or a map: Create Episode names the link and stops before anything
// changes, and the file it leads to keeps its bytes.
TEST(CreateEpisode, ALinkOfAnotherUserInTheGameFolderStopsBeforeAnyChange) {
    for (const std::string name : {"USER.CON", "SECOND.MAP"}) {
        SCOPED_TRACE(name);
        Creation bed;
        ASSERT_TRUE(bed.started);
        bed.stage("FIRST.MAP", "first");
        bed.stage("SECOND.MAP", "second");
        bed.write("maps/thesis.txt", "the user's thesis");
        const std::string link = bed.path("game/" + name);
        ASSERT_EQ(::unlink(link.c_str()) == 0, name == "USER.CON");
        ASSERT_EQ(::symlink(bed.path("maps/thesis.txt").c_str(), link.c_str()), 0);
        if (!giveToUser(link)) GTEST_SKIP() << "giving a link to another user takes root";
        const auto game = folderSnapshot(bed.path("game"));
        const auto maps = folderSnapshot(bed.path("maps"));
        bed.createAnsweringYes(1);

        ASSERT_EQ(bed.ui.boxes.size(), 2u);
        const std::string reason = link + ": the link belongs to another user";
        EXPECT_EQ(bed.ui.boxes[1].text,
                  name == "USER.CON"
                      ? "Vantrel could not write " + link + "\r" + reason + kNothingCopied
                      : "Vantrel could not copy SECOND.MAP into " + bed.gameShown() + "\r" +
                            reason + kNothingCopied);
        EXPECT_EQ(folderSnapshot(bed.path("game")), game);
        EXPECT_EQ(folderSnapshot(bed.path("maps")), maps);
        bed.expectArrowAgain();
    }
}

// A game folder that takes no new file (read-only), its files writable: the box names the
// folder, and the game folder stays as it was.
TEST(CreateEpisode, AGameFolderThatTakesNoNewFileIsNamed) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.stage("FIRST.MAP", "first");
    const std::string game = bed.path("game");
    ASSERT_EQ(::chmod(game.c_str(), 0555), 0);
    const auto before = folderSnapshot(game);
    {
        PermissionBitsHonoured honoured;
        ASSERT_TRUE(honoured.active());
        bed.createAnsweringYes(1);
    }
    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              "Vantrel could not copy FIRST.MAP into " + bed.gameShown() + "\r" + game +
                  ": Vantrel cannot make a new file in this folder (" + std::strerror(EACCES) +
                  "), and it writes the new FIRST.MAP there before it replaces the old one" +
                  kNothingCopied);
    EXPECT_EQ(folderSnapshot(game), before);
}

// A game folder that another program writes in (it holds the folder's lock): Create
// Episode waits a while, then says so, and the game folder stays as it was.
TEST(CreateEpisode, AGameFolderThatAnotherProgramWritesInIsSaidAndLeftAsItWas) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.stage("FIRST.MAP", "first");
    const std::string game = bed.path("game");
    bool locked = false;
    ChildProcess writer = writerIn(game, locked);
    ASSERT_TRUE(locked);
    bed.faultyFs.writerPatience = std::chrono::milliseconds(100);
    const auto before = folderSnapshot(game);
    bed.createAnsweringYes(1);

    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text, "Vantrel could not copy FIRST.MAP into " + bed.gameShown() +
                                        "\r" + game +
                                        ": another program is writing in this folder and has "
                                        "not finished" +
                                        kNothingCopied);
    EXPECT_EQ(folderSnapshot(game), before);
    bed.expectArrowAgain();
}

// A map whose name is near the file system's limit (250 bytes of 255) is staged and copied:
// its temporaries take a shorter name.
TEST(CreateEpisode, AMapWhoseNameIsNearTheLimitIsStagedAndCopied) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    const std::string name = std::string(246, 'A') + ".MAP";
    bed.write("maps/" + name, "a long map");
    bed.write("game/" + name, "the old long map");
    ASSERT_TRUE(bed.faultyFs.copyFile(bed.path("maps/" + name), bed.path("temp/VTTemp/" + name)));
    stageName(bed.faulty, name);
    bed.createAnsweringYes(1);

    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              "Finished editing " + bed.gameShown() + "/USER.CON" + kClosingNote);
    EXPECT_EQ(bed.read("game/" + name), "a long map");
    EXPECT_NE(bed.read("game/USER.CON").find(" " + name + " "), std::string::npos);
    EXPECT_EQ(namesIn(bed.path("game")),
              (std::vector<std::string>{name, "Duke3d.cfg", "USER.CON"}));
    EXPECT_EQ(namesIn(bed.path("temp/VTTemp")), std::vector<std::string>{name});
}

// A file put in place that cannot be given its old content back (every rename fails after
// the first): the box says that the next start settles the episode, and the settling of the
// game folder's leftovers that start-up runs does: every file new.
TEST(CreateEpisode, AnEpisodeThatCouldNotBeUndoneIsSaidAndTheNextStartFinishesIt) {
    Creation bed;
    ASSERT_TRUE(bed.started);
    bed.stage("FIRST.MAP", "first");
    bed.stage("SECOND.MAP", "second");
    bed.write("game/FIRST.MAP", "old first");
    bed.write("game/second.map", "old second");
    const auto system = LocalFileSystem::DiskCalls::system();
    auto renames = std::make_shared<int>(0);
    bed.faultyFs.disk.rename = [system, renames](const char* from, const char* to, unsigned f) {
        if (++*renames > 1) {
            errno = EIO;
            return -1;
        }
        return system.rename(from, to, f);
    };
    bed.createAnsweringYes(1);

    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].text,
              "Vantrel could not copy SECOND.MAP into " + bed.gameShown() + "\r" +
                  bed.path("game/SECOND.MAP") + ": " + std::strerror(EIO) +
                  "\r\rVantrel could not give every file it had replaced its previous contents "
                  "back.  The next time Vantrel starts, it finishes this episode or puts every "
                  "one of those files back as it was.");
    EXPECT_EQ(bed.read("game/FIRST.MAP"), "first");
    EXPECT_EQ(bed.read("game/second.map"), "old second");
    EXPECT_EQ(bed.read("game/USER.CON"), bed.before);

    LocalFileSystem next;
    next.cleanLeftovers(bed.path("game"));
    EXPECT_EQ(bed.read("game/FIRST.MAP"), "first");
    EXPECT_EQ(bed.read("game/SECOND.MAP"), "second");
    EXPECT_NE(bed.read("game/USER.CON"), bed.before);
    EXPECT_EQ(namesIn(bed.path("game")),
              (std::vector<std::string>{"Duke3d.cfg", "FIRST.MAP", "SECOND.MAP", "USER.CON"}));
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// A Vantrel killed in the middle of Create Episode, on real files, and the next start after
// it. The game folder holds USER.CON, an older MAP01.MAP and a link "linked.map" to a map
// kept elsewhere; the episode replaces them and brings new maps.
class KilledCreation : public TestBed {
public:
    KilledCreation(int newMaps, std::size_t mapBytes) {
        oldCon = read("game/USER.CON");
        ::mkdir(path("maps/kept").c_str(), 0777);
        staged = {"MAP01.MAP", "LINKED.MAP"};
        for (int i = 1; i <= newMaps; ++i) staged.push_back("NEW" + std::to_string(i) + ".MAP");
        for (std::size_t i = 0; i < staged.size(); ++i)
            newBytes[staged[i]] = std::string(mapBytes, static_cast<char>('a' + i)) + staged[i];
        oldBytes = {{"MAP01.MAP", "old MAP01"}, {"LINKED.MAP", "old linked map"}};
    }

    // The game folder as it was before the episode, the maps staged again.
    void reset() {
        for (const auto& name : namesIn(path("game")))
            if (name != "Duke3d.cfg") ::unlink(path("game/" + name).c_str());
        for (const auto& name : namesIn(path("maps/kept")))
            ::unlink(path("maps/kept/" + name).c_str());
        write("game/USER.CON", oldCon);
        write("game/MAP01.MAP", oldBytes["MAP01.MAP"]);
        write("maps/kept/LINKED.MAP", oldBytes["LINKED.MAP"]);
        if (::symlink("../maps/kept/LINKED.MAP", path("game/linked.map").c_str()) != 0)
            ui.fail("cannot make the link");
        ::mkdir(path("temp/VTTemp").c_str(), 0777);
        for (const auto& name : staged) write("temp/VTTemp/" + name, newBytes[name]);
    }

    // Starts a Vantrel in a child process that creates the episode once `arrange` has set
    // up its file layer, and ends with 0 when Create Episode said it finished. `begun`
    // tells that Create Episode is under way.
    ChildProcess create(const std::function<void(LocalFileSystem&)>& arrange, bool& begun) {
        return startTellingChild(
            [this, &arrange](const TellParent& tell) {
                OtherInstance vantrel(*this, [](const std::string&) { ::_exit(2); });
                if (!Startup::loadMainMenu(vantrel.session, 1)) return 3;
                for (const auto& name : staged) stageName(vantrel.session, name);
                if (arrange) arrange(vantrel.fs);
                tell(true);
                vantrel.ui.expectMessage();
                EpisodeCreation::createEpisode(vantrel.session);
                return startsWith(vantrel.ui.boxes.at(0).text, "Finished editing") ? 0 : 5;
            },
            begun);
    }

    // A whole run from the folder as it was before: the new USER.CON is kept, and the
    // state of every file of the episode after it.
    void runWhole(const std::function<void(LocalFileSystem&)>& arrange) {
        reset();
        bool begun = false;
        ChildProcess whole = create(arrange, begun);
        ASSERT_TRUE(begun);
        ASSERT_EQ(whole.waitForEnd(), 0);
        newCon = read("game/USER.CON");
        ASSERT_NE(newCon, oldCon);
        ASSERT_EQ(states(), std::vector<std::string>(staged.size() + 1, "new"));
    }

    // The episode's files in the order they are put in place, USER.CON last: each old, new,
    // missing or torn.
    std::vector<std::string> states() const {
        std::vector<std::string> found;
        for (const auto& name : staged) {
            const std::string bytes =
                name == "LINKED.MAP" ? read("maps/kept/LINKED.MAP") : read("game/" + name);
            const auto old = oldBytes.find(name);
            found.push_back(old != oldBytes.end() && bytes == old->second ? "old"
                            : bytes.empty()                               ? "missing"
                            : bytes == newBytes.at(name)                  ? "new"
                                                                          : "torn");
        }
        const std::string con = read("game/USER.CON");
        found.push_back(con == oldCon ? "old" : con == newCon ? "new" : "torn");
        return found;
    }
    // The states before the episode: the new maps missing, the others old.
    std::vector<std::string> statesBefore() const {
        std::vector<std::string> found;
        for (const auto& name : staged) found.push_back(oldBytes.count(name) ? "old" : "missing");
        found.push_back("old");
        return found;
    }

    // A start and a quit after the kill: the episode is whole, every file of it new, or
    // every one as it was before; the link is still one, under the episode's name or its
    // own; the game folder and the link's folder hold nothing else.
    void expectSettledByTheNextStartAndQuit() {
        OtherInstance next(*this);
        ASSERT_TRUE(Startup::loadMainMenu(next.session, 1));
        const std::vector<std::string> found = states();
        const bool allNew = found == std::vector<std::string>(staged.size() + 1, "new");
        EXPECT_TRUE(allNew || found == statesBefore()) << ::testing::PrintToString(found);
        std::set<std::string> expected = {"Duke3d.cfg", "USER.CON"};
        for (const auto& name : staged)
            if (allNew || oldBytes.count(name)) expected.insert(name);
        expected.erase("LINKED.MAP");
        const std::string link = allNew ? "LINKED.MAP" : "linked.map";
        expected.insert(link);
        const auto names = namesIn(path("game"));
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
        EXPECT_EQ(linkTarget(path("game/" + link)), "../maps/kept/LINKED.MAP");
        EXPECT_EQ(namesIn(path("maps/kept")), std::vector<std::string>{"LINKED.MAP"});
        Startup::exit(next.session, {});
        EXPECT_TRUE(next.ui.boxes.empty());
    }

    std::string oldCon;
    std::string newCon;
    std::vector<std::string> staged;
    std::map<std::string, std::string> oldBytes;
    std::map<std::string, std::string> newBytes;
};

// Killed at any time: the episode is whole after the next start, every file old or every
// one new, and nothing else is left. Twelve kills at random times within a whole run,
// whose flushes to the disk are left out so that its time goes to writing and renaming.
TEST(CreateEpisodeKilled, AtRandomTimesTheNextStartLeavesTheEpisodeWhole) {
    KilledCreation bed(10, 256 * 1024);
    const auto noFlushes = [](LocalFileSystem& fs) {
        fs.disk.syncFile = [](int) { return 0; };
        fs.disk.syncFileSystem = [](int) { return 0; };
    };
    const auto began = std::chrono::steady_clock::now();
    bed.runWhole(noFlushes);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - began);

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, took.count());
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        bed.reset();
        bool begun = false;
        ChildProcess child = bed.create(noFlushes, begun);
        ASSERT_TRUE(begun);
        ::usleep(static_cast<useconds_t>(delay(random)));
        child.kill();
        bed.expectSettledByTheNextStartAndQuit();
    }
}

// Killed at every step (every write, sync, rename and link), with and without swaps of two
// names and second names: the next start leaves the episode whole. With swaps or second
// names no file that was there is ever missing; without either, the old file moved aside
// is the only copy for a moment.
TEST(CreateEpisodeKilled, AtEveryStepTheNextStartLeavesTheEpisodeWhole) {
    KilledCreation bed(2, 64);
    bed.runWhole({});
    for (const FileSystemKind& kind : kFileSystemKinds) {
        SCOPED_TRACE(kind.name);
        bool missingSeen = false;
        bool mixSeen = false;
        int step = 1;
        for (;; ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            bed.reset();
            bool begun = false;
            ChildProcess child = bed.create(
                [&](LocalFileSystem& fs) { killAtStep(fs.disk, step, kind.swaps, kind.hardLinks); },
                begun);
            ASSERT_TRUE(begun);
            const int ended = child.waitForEnd();
            if (ended == 0) break;  // the whole run took fewer steps
            ASSERT_EQ(ended, -1);
            const std::vector<std::string> found = bed.states();
            bool missing = false;
            for (const char* file : {"MAP01.MAP", "LINKED.MAP"}) {
                const auto at = std::find(bed.staged.begin(), bed.staged.end(), file);
                missing = missing ||
                          found[static_cast<std::size_t>(at - bed.staged.begin())] == "missing";
            }
            missing = missing || found.back() == "missing";
            if (kind.swaps || kind.hardLinks) {
                EXPECT_FALSE(missing) << "a file that was there is missing";
            }
            missingSeen = missingSeen || missing;
            mixSeen = mixSeen || (std::count(found.begin(), found.end(), "new") > 0 &&
                                  std::count(found.begin(), found.end(), "new") <
                                      static_cast<long>(found.size()));
            bed.expectSettledByTheNextStartAndQuit();
        }
        EXPECT_GT(step, 15);
        // The kills came while the episode was half in place, and left what the next start
        // had to put right.
        EXPECT_TRUE(mixSeen);
        EXPECT_EQ(missingSeen, !kind.swaps && !kind.hardLinks);
        EXPECT_EQ(bed.states(), std::vector<std::string>(bed.staged.size() + 1, "new"));
    }
}

}  // namespace
}  // namespace vt::test
