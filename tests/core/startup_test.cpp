#include "episode_core/Startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "ChildProcess.h"
#include "FaultyBed.h"
#include "FolderSnapshot.h"
#include "FolderWriter.h"
#include "GameFixtures.h"
#include "OtherInstance.h"
#include "SpecialFiles.h"
#include "TestBed.h"
#include "episode_core/GameDiscovery.h"
#include "maps_section/MapFolder.h"
#include "model/MessageCaptions.h"
#include "platform/Text.h"
#include "session/UserConChecks.h"

namespace vt::test {
namespace {

TEST(StartupCheck, OnlyAScreenOfExactly12000TwipsPasses) {
    for (int width : {12000, 15360, 9600}) {
        TestBed bed;
        bed.screen.width = width;
        if (width != 12000) bed.ui.expectMessage();
        EXPECT_EQ(Startup::startupCheck(*bed.session), width == 12000) << width;
        if (width != 12000) {
            ASSERT_EQ(bed.ui.boxes.size(), 1u);
            EXPECT_EQ(bed.ui.boxes[0].caption, "Vantrel Resolution Requirements...");
            EXPECT_EQ(bed.ui.boxes[0].text,
                      "You'll need to fix the resolution to (800 by 600 pixels), and the font size "
                      "to \"Small\" before loading this program.\r\rTIP:  Right click over your "
                      "desktop area, choose \"Properties\" then select the \"Settings\" "
                      "Tab.\r\rOr start Vantrel through scripts/screen-800x600, which runs it on "
                      "an 800x600 screen of its own.");
        }
    }
}

TEST(WorkFolderRule, TempOrWindowsTemp) {
    EXPECT_EQ(Startup::workFolderFor("/var/tmp", "/win"), "/var/tmp/VTTemp");
    // Shown as on disk: one "/" between names.
    EXPECT_EQ(Startup::workFolderFor("/var//tmp/", "/win"), "/var/tmp/VTTemp");
    EXPECT_EQ(Startup::workFolderFor("", "/win/"), "/win/Temp/VTTemp");
    EXPECT_EQ(Startup::workFolderFor("", "/win"), "/win/Temp/VTTemp");
}

// Folders named with a "/" at the end or twice between names are shown as they are on
// disk, and so are the paths the messages build from them.
TEST(LoadMainMenu, FoldersAreShownWithOneSlashBetweenNames) {
    TestBed bed("1.5");
    bed.write("windows/Torvane.ini", fixtures::torvaneIni(bed.path("game") + "//"));
    bed.env.values["windir"] = bed.path("windows") + "/";
    bed.env.values["temp"] = bed.path("temp") + "/";
    ASSERT_TRUE(bed.start());
    const Session& s = *bed.session;
    EXPECT_EQ(s.gameFolder, bed.path("game"));
    EXPECT_EQ(s.windowsFolder, bed.path("windows"));
    EXPECT_EQ(s.workFolder, bed.path("temp/VTTemp"));
    EXPECT_EQ(UserConChecks::shownPath(s), bed.path("game/USER.CON"));
    EXPECT_EQ(s.torvaneIniPath(), bed.path("windows/Torvane.ini"));
}

TEST(LoadMainMenu, SetsFoldersGameAndLevelTable) {
    TestBed bed("1.5");
    ASSERT_TRUE(bed.start());
    const Session& s = *bed.session;
    EXPECT_EQ(s.appFolder, bed.path("app"));
    EXPECT_EQ(s.windowsFolder, bed.path("windows"));
    EXPECT_EQ(s.workFolder, bed.path("temp") + "/VTTemp");
    EXPECT_TRUE(bed.fs.folderExists(s.workFolder));
    EXPECT_EQ(s.gameFolder, bed.path("game"));
    EXPECT_EQ(s.gameVersion.number(), 5);
    EXPECT_EQ(s.levelTable.rowCount(), 44);
    EXPECT_EQ(s.stats.value(BarGroup::PlayOpt, kSwearingFrequency), 100);
    EXPECT_EQ(s.stats.boxText(BarGroup::PlayOpt, kSwearingFrequency), "100");
    EXPECT_EQ(s.locations.lastOpenedFolder, bed.path("app"));
    EXPECT_EQ(s.locations.midiFolder, bed.path("app"));
    EXPECT_EQ(MapFolder::caption(s), "Vantrel v1.02   # of Maps Found: 0");
    EXPECT_EQ(MapFolder::folderLabel(s), bed.path("app"));
    EXPECT_EQ(s.help.helpFile(), bed.path("app") + "/VANTRE~1.HLP");
    EXPECT_TRUE(bed.ui.boxes.empty());
}

TEST(LoadMainMenu, Version13KeepsSwearing42) {
    TestBed bed("1.3D");
    ASSERT_TRUE(bed.start());
    EXPECT_EQ(bed.session->gameVersion.number(), 3);
    EXPECT_EQ(bed.session->stats.boxText(BarGroup::PlayOpt, kSwearingFrequency), "42");
}

TEST(LoadMainMenu, ExistingWorkFolderIsReusedAndEmptiedAtExit) {
    TestBed bed;
    ::mkdir(bed.path("temp/VTTemp").c_str(), 0777);
    bed.write("temp/VTTemp/OLD.MAP", "old");
    ASSERT_TRUE(bed.start());
    EXPECT_TRUE(bed.fs.fileExists(bed.path("temp/VTTemp/OLD.MAP")));
    bed.write("temp/VTTemp/NEW.MAP", "new");
    bed.write("temp/VTTemp/.NEW.MAP.vt-999999", "a copy cut short");
    bool unloaded = false;
    Startup::exit(*bed.session, [&] { unloaded = true; });
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_FALSE(bed.fs.exists(bed.path("temp/VTTemp")));
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    ASSERT_FALSE(bed.help.requests.empty());
    EXPECT_EQ(bed.help.requests.front().command, kHelpQuit);
}

// Each start-up failure: the message, and that no later step ran.
struct FailureCase {
    const char* name;
    std::function<void(TestBed&)> arrange;
    std::string expectedText;  // "{GAME}" stands for the game folder as it is on disk
};

TEST(LoadMainMenu, FailuresEndStartUpWithTheirMessage) {
    // USER.CON made a link that leads to `target`, beside ROUND.CON, a link back to it.
    const auto userConLinkedTo = [](const char* target) {
        return [target](TestBed& b) {
            ::unlink(b.path("game/USER.CON").c_str());
            ::symlink(target, b.path("game/USER.CON").c_str());
            ::symlink("USER.CON", b.path("game/ROUND.CON").c_str());
        };
    };
    const std::vector<FailureCase> cases = {
        {"no Torvane.ini", [](TestBed& b) { ::unlink(b.path("windows/Torvane.ini").c_str()); },
         "Vantrel uses the Torvane.ini file, if you have not installed Harrowgate then you will "
         "not be able to use this program."},
        {"folder key in small letters",
         [](TestBed& b) { b.write("windows/Torvane.ini", "duke3ddir=" + b.path("game") + "\r\n"); },
         "Vantrel can not understand a line in your USER.CON file, the version number is not "
         "valid!"},
        {"unknown version",
         [](TestBed& b) { b.write("game/Duke3d.cfg", "SetupVersion = \"1.6\"\r\n"); },
         "Vantrel can not understand a line in your USER.CON file, the version number is not "
         "valid!"},
        {"version line with a trailing blank",
         [](TestBed& b) { b.write("game/Duke3d.cfg", "SetupVersion = \"1.5\" \r\n"); },
         "Vantrel can not understand a line in your USER.CON file, the version number is not "
         "valid!"},
        {"no USER.CON", [](TestBed& b) { ::unlink(b.path("game/USER.CON").c_str()); },
         "Could Not find {GAME}/USER.CON, please make sure that this file exists, then try "
         "reloading Vantrel again."},
        {"hidden USER.CON",
         [](TestBed& b) {
             ::unlink(b.path("game/USER.CON").c_str());
             b.write("game/.user.con", "definelevelname 0 0 A.MAP 01:00 01:00 A\r\n");
         },
         "Could Not find {GAME}/USER.CON, please make sure that this file exists, then try "
         "reloading Vantrel again."},
        // A USER.CON that is a link leading to no file: the link and where it leads.
        {"USER.CON a link in a circle", userConLinkedTo("ROUND.CON"),
         "Could not find {GAME}/USER.CON: the name is a link that leads to no file.\r"
         "{GAME}/USER.CON: the link leads to {GAME}/ROUND.CON and from there round in a circle"
         "\r\rMake the link lead to the game's USER.CON, then try reloading Vantrel again."},
        {"USER.CON a link to a folder", userConLinkedTo("../maps"),
         "Could not find {GAME}/USER.CON: the name is a link that leads to no file.\r"
         "{GAME}/USER.CON: the link leads to {GAME}/../maps, a folder\r\rMake the link lead "
         "to the game's USER.CON, then try reloading Vantrel again."},
        {"USER.CON a link to nothing", userConLinkedTo("OLD.CON"),
         "Could not find {GAME}/USER.CON: the name is a link that leads to no file.\r"
         "{GAME}/USER.CON: the link leads to {GAME}/OLD.CON, where there is no file\r\rMake "
         "the link lead to the game's USER.CON, then try reloading Vantrel again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        c.arrange(bed);
        bed.ui.expectMessage();
        EXPECT_FALSE(bed.start());
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        std::string expected = c.expectedText;
        for (auto at = expected.find("{GAME}"); at != std::string::npos;
             at = expected.find("{GAME}"))
            expected.replace(at, 6, bed.path("game"));
        EXPECT_EQ(bed.ui.boxes[0].text, expected);
        EXPECT_FALSE(bed.ui.boxes[0].caption.empty());
        // The work folder made before the failure stays; nothing was written.
        EXPECT_TRUE(bed.fs.folderExists(bed.path("temp/VTTemp")));
        EXPECT_FALSE(bed.fs.exists(bed.path("app/Program Locations.VT")));
        EXPECT_FALSE(bed.fs.exists(bed.path("app/Delimiter.VT")));
    }
}

TEST(GameDiscoveryRules, FirstFolderLineAndFirstVersionLineCount) {
    EXPECT_EQ(GameDiscovery::gameFolderOf("X=1\r\nDUKE3DDIR=/a \r\nDUKE3DDIR=/b\r\n"), "/a ");
    EXPECT_EQ(GameDiscovery::gameFolderOf(" DUKE3DDIR=/a\r\n"), "");
    EXPECT_EQ(GameDiscovery::gameFolderOf("DUKE3DDIR="), "");
    EXPECT_EQ(GameDiscovery::gameFolderOf("DUKE3DDIR=/games//duke3d/\r\n"), "/games/duke3d");
    EXPECT_EQ(GameDiscovery::gameFolderOf("DUKE3DDIR=/\r\n"), "/");
    EXPECT_EQ(GameDiscovery::gameVersionOf("SetupVersion = \"1.4\"\r\nSetupVersion = \"1.3D\"\r\n"),
              4);
    EXPECT_EQ(GameDiscovery::gameVersionOf("SetupVersion=\"1.5\"\r\n"), 0);
    EXPECT_EQ(GameDiscovery::gameVersionOf("SetupVersion = \"1.3D\""), 3);
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

std::string binaryBytes(std::size_t size) {
    std::string out;
    unsigned seed = 7;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        out.push_back(static_cast<char>((seed >> 16) & 0xFF));
    }
    return out;
}

// Odd settings and game files: start-up either goes through or ends with its message,
// and never reads a wrong value from a line end.
TEST(LoadMainMenu, OddFilesNeverBreakStartUp) {
    struct Case {
        const char* name;
        const char* file;                                  // relative to the test folder
        std::function<std::string(const TestBed&)> bytes;  // its content
        bool starts;                                       // start-up goes through
    };
    const std::string huge(8 * 1024 * 1024, 'x');
    const std::vector<Case> cases = {
        {"empty Torvane.ini", "windows/Torvane.ini", [](const TestBed&) { return std::string(); },
         false},
        {"binary Torvane.ini", "windows/Torvane.ini",
         [](const TestBed&) { return binaryBytes(65536); }, false},
        {"CR-only Torvane.ini", "windows/Torvane.ini",
         [](const TestBed& b) { return "[Harrowgate]\rDUKE3DDIR=" + b.path("game") + "\rX=1\r"; },
         true},
        {"LF-only Torvane.ini", "windows/Torvane.ini",
         [](const TestBed& b) { return "[Harrowgate]\nDUKE3DDIR=" + b.path("game") + "\nX=1\n"; },
         true},
        {"huge Torvane.ini", "windows/Torvane.ini",
         [&huge](const TestBed& b) { return huge + "\r\nDUKE3DDIR=" + b.path("game") + "\r\n"; },
         true},
        {"empty Duke3d.cfg", "game/Duke3d.cfg", [](const TestBed&) { return std::string(); },
         false},
        {"binary Duke3d.cfg", "game/Duke3d.cfg", [](const TestBed&) { return binaryBytes(65536); },
         false},
        {"LF-only Duke3d.cfg", "game/Duke3d.cfg",
         [](const TestBed&) { return std::string("[Setup]\nSetupVersion = \"1.4\"\n"); }, true},
        {"huge Duke3d.cfg", "game/Duke3d.cfg",
         [&huge](const TestBed&) { return huge + "\rSetupVersion = \"1.3D\"\r"; }, true},
        {"empty USER.CON", "game/USER.CON", [](const TestBed&) { return std::string(); }, true},
        {"binary USER.CON", "game/USER.CON", [](const TestBed&) { return binaryBytes(1 << 20); },
         true},
        {"CR-only USER.CON", "game/USER.CON",
         [](const TestBed&) {
             return std::string(
                 "definelevelname 0 0 A.MAP 01:00 01:00 ONE\rdefinelevelname 0 1 B.MAP 01:00 01:00 "
                 "TWO");
         },
         true},
        {"huge USER.CON", "game/USER.CON", [&huge](const TestBed&) { return huge + huge; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        bed.write(c.file, c.bytes(bed));
        if (!c.starts) bed.ui.expectMessage();
        EXPECT_EQ(bed.start(), c.starts);
        if (c.starts) {
            EXPECT_EQ(bed.session->gameFolder, bed.path("game"));
            EXPECT_TRUE(bed.session->gameVersion.known());
        }
    }
}

TEST(LoadMainMenu, LineEndsNeverReachTheLevelTable) {
    TestBed bed;
    bed.write(
        "game/USER.CON",
        "definelevelname 0 0 A.MAP 01:00 01:00 ONE\rdefinelevelname 0 1 B.MAP 01:00 01:00 TWO\n");
    ASSERT_TRUE(bed.start());
    EXPECT_EQ(test::titlesOf(bed.session->levelTable), (std::vector<std::string>{"ONE", "TWO"}));
}

TEST(LoadMainMenu, MoreThanTwentyTemplatesGiveTheNoteAndAllAreListed) {
    for (int count : {20, 21}) {
        TestBed bed;
        for (int i = 0; i < count; ++i)
            bed.write("app/T" + std::to_string(100 + i) + ".template", "");
        bed.write("app/notes.txt", "");
        if (count > 20) bed.ui.expectMessage();
        ASSERT_TRUE(bed.start());
        EXPECT_EQ(bed.session->templateList.size(), static_cast<std::size_t>(count));
        if (count > 20) {
            EXPECT_EQ(bed.ui.boxes.at(0).text,
                      "NOTE: Your Template List is getting quite long.  Maybe it's about time to "
                      "start erasing some of the older ones.  Use Windows Explorer to browse to " +
                          bed.path("app") +
                          " and remove the .template files that you don't need anymore.  Your "
                          "Template list may only be able to show a limited number of templates.");
        }
    }
}

// What killed writes left is settled at the next start, before USER.CON is read: in the
// game folder, the tool's folder and Torvane.ini's folder, a file whose only copy waits as
// old content gets its name back and the other temporaries go, whatever process id their
// names carry (a running one's too). A folder whose lock a running writer holds is left
// alone (here Torvane.ini's); read-only files, folders, links and names that only look
// alike stay, and so does everything in other folders.
TEST(LoadMainMenu, WhatKilledWritesLeftIsSettledQuietly) {
    TestBed bed;
    bool writing = false;
    const std::string windows = bed.path("windows");
    ChildProcess writer = writerIn(windows, writing);
    ASSERT_TRUE(writing);
    const std::string gone = std::to_string(endedProcessId());
    const std::string live = std::to_string(writer.pid());
    const std::string oldCon = bed.read("game/USER.CON");
    ASSERT_EQ(::rename(bed.path("game/USER.CON").c_str(),
                       bed.path("game/.USER.CON.vt-" + gone + ".old").c_str()),
              0);
    bed.write("game/.USER.CON.vt-" + gone, "a new USER.CON cut short");
    bed.write("game/.USER.CON.vt-" + live, "named with a running process's id");
    bed.write("game/.E1L1.MAP.vt-" + gone + "-2", "a new map cut short");
    bed.write("game/MINE.MAP", "new mine");
    bed.write("game/.MINE.MAP.vt-" + gone + ".old", "old mine");
    bed.write("app/.Program Locations.VT.vt-" + gone, "cut short");
    bed.write("windows/.Torvane.ini.vt-" + live + "-3", "being written");
    const std::vector<std::string> kept = {".OLD.MAP.vt-" + gone, ".DIR.MAP.vt-" + gone,
                                           ".LINK.MAP.vt-" + gone, ".notes", ".E1L1.MAP.vt-12ab"};
    bed.write("game/" + kept[0], "read-only");
    ASSERT_EQ(::chmod(bed.path("game/" + kept[0]).c_str(), 0444), 0);
    ASSERT_EQ(::mkdir(bed.path("game/" + kept[1]).c_str(), 0777), 0);
    bed.write("maps/outside.map", "outside");
    ASSERT_EQ(::symlink("../maps/outside.map", bed.path("game/" + kept[2]).c_str()), 0);
    bed.write("game/" + kept[3], "the user's");
    bed.write("game/" + kept[4], "the user's");
    bed.write("maps/.outside.map.vt-" + gone, "beside a link's end, elsewhere");
    const auto maps = folderSnapshot(bed.path("maps"));
    const auto beingWritten = folderSnapshot(windows);

    ASSERT_TRUE(bed.start());

    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_EQ(bed.read("game/USER.CON"), oldCon);
    EXPECT_EQ(bed.session->levelTable.rowCount(), 44);
    EXPECT_EQ(bed.read("game/MINE.MAP"), "new mine");
    std::vector<std::string> game = {"Duke3d.cfg", "MINE.MAP", "USER.CON"};
    game.insert(game.end(), kept.begin(), kept.end());
    std::sort(game.begin(), game.end());
    EXPECT_EQ(namesIn(bed.path("game")), game);
    EXPECT_EQ(linkTarget(bed.path("game/" + kept[2])), "../maps/outside.map");
    EXPECT_EQ(folderSnapshot(bed.path("maps")), maps);
    EXPECT_EQ(bed.fs.listFiles(bed.path("app"), ".*", /*withHidden=*/true),
              std::vector<std::string>{});
    EXPECT_EQ(folderSnapshot(windows), beingWritten);
}

TEST(LoadMainMenu, AWorkFolderThatCannotBeMadeIsReportedAndStartUpGoesOn) {
    TestBed bed;
    bed.env.values["temp"] = bed.path("no/such/folder");
    bed.ui.expectMessage();
    ASSERT_TRUE(bed.start());
    EXPECT_EQ(bed.session->workFolder, bed.path("no/such/folder") + "/VTTemp");
    EXPECT_NE(bed.ui.boxes.at(0).text.find(bed.session->workFolder), std::string::npos);
    EXPECT_EQ(bed.session->levelTable.rowCount(), 44);
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// Links in the work folder go as links at the exit; what they point to stays. Whatever else
// it holds goes too: pipes, sockets, subfolders with what they hold. A work folder that a
// link took the place of while the tool ran is left alone, and that is said.
TEST(Exit, NothingALinkPointsToIsRemovedOrEmptied) {
    struct Case {
        const char* name;
        std::function<void(TestBed&)> arrange;
        std::string problem;  // the reason told after the work folder's name; empty: no box
    };
    const std::vector<Case> cases = {
        {"links in the work folder",
         [](TestBed& b) {
             b.write("temp/VTTemp/STAGED.MAP", "staged");
             ::symlink(b.path("maps/KEPT.MAP").c_str(), b.path("temp/VTTemp/KEPT.MAP").c_str());
             ::symlink(b.path("maps").c_str(), b.path("temp/VTTemp/maps").c_str());
         },
         ""},
        {"every kind of entry in the work folder",
         [](TestBed& b) {
             ::mkfifo(b.path("temp/VTTemp/PIPE.MID").c_str(), 0666);
             makeSocketFile(b.path("temp/VTTemp/socket"));
             ::mkdir(b.path("temp/VTTemp/sub").c_str(), 0777);
             b.write("temp/VTTemp/sub/INNER.MAP", "inner");
             ::symlink(b.path("maps").c_str(), b.path("temp/VTTemp/sub/maps").c_str());
         },
         ""},
        {"the work folder swapped for a link",
         [](TestBed& b) {
             ::rename(b.path("temp/VTTemp").c_str(), b.path("temp/VTTemp.old").c_str());
             ::symlink(b.path("maps").c_str(), b.path("temp/VTTemp").c_str());
         },
         ": is a link, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        bed.write("maps/KEPT.MAP", "the user's map");
        bed.write("maps/.hidden", "the user's hidden file");
        ASSERT_TRUE(bed.start());
        c.arrange(bed);
        const auto maps = folderSnapshot(bed.path("maps"));
        if (!c.problem.empty()) bed.ui.expectMessage();
        Startup::exit(*bed.session, {});
        const std::string folder = bed.path("temp/VTTemp");
        if (c.problem.empty()) {
            EXPECT_TRUE(bed.ui.boxes.empty());
            EXPECT_FALSE(bed.fs.exists(folder) || bed.fs.isLink(folder));
        } else {
            ASSERT_EQ(bed.ui.boxes.size(), 1u);
            EXPECT_EQ(bed.ui.boxes[0].text, "Vantrel could not remove its work folder " + folder +
                                                "\r" + folder + c.problem);
            EXPECT_TRUE(bed.fs.isLink(folder));
        }
        EXPECT_EQ(folderSnapshot(bed.path("maps")), maps);
        EXPECT_EQ(bed.read("maps/KEPT.MAP"), "the user's map");
        EXPECT_TRUE(bed.fs.fileExists(bed.path("app/Program Locations.VT")));
    }
}

TEST(Exit, AWorkFolderThatCannotBeRemovedIsReportedAndTheExitGoesOn) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    bed.write("temp/VTTemp/A.MAP", "a");
    bed.write("temp/VTTemp/Z.MAP", "read-only");
    ASSERT_EQ(::chmod(bed.path("temp/VTTemp/Z.MAP").c_str(), 0444), 0);
    ASSERT_TRUE(bed.fs.setCurrentFolder(bed.path("maps")));
    bed.ui.expectMessage();
    Startup::exit(*bed.session, {});
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text, "Vantrel could not remove its work folder " +
                                        bed.path("temp/VTTemp") + "\r" +
                                        bed.path("temp/VTTemp/Z.MAP") + ": the file is read-only");
    EXPECT_FALSE(bed.fs.exists(bed.path("temp/VTTemp/A.MAP")));  // the files before it went
    EXPECT_EQ(bed.read("temp/VTTemp/Z.MAP"), "read-only");
    EXPECT_TRUE(bed.fs.fileExists(bed.path("app/Program Locations.VT")));
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

const char* const kAlreadyRunningCaption = "Vantrel Already Running...";

// Starts a Vantrel on the bed's folders in a child process, which then waits to be killed;
// `started` tells whether its start-up went through.
ChildProcess startInChild(TestBed& bed, bool& started) {
    return startWaitingChild(
        [&bed](const TellParent& tell) {
            // A box nobody expected ends the child before it says it started.
            OtherInstance first(bed, [](const std::string&) { ::_exit(2); });
            tell(Startup::loadMainMenu(first.session, 1));
        },
        started);
}

// A second Vantrel on the same work folder says so and ends without changing anything;
// the first one, killed, leaves nothing that blocks the next start.
TEST(OneInstance, ASecondIsRefusedAndAKilledFirstBlocksNothing) {
    TestBed bed;
    bool started = false;
    ChildProcess first = startInChild(bed, started);
    ASSERT_GT(first.pid(), 0);
    ASSERT_TRUE(started);
    bed.write("temp/VTTemp/STAGED.MAP", "the first one's map");
    const std::string torvane = bed.read("windows/Torvane.ini");

    OtherInstance second(bed);
    second.ui.expectMessage();
    EXPECT_FALSE(Startup::loadMainMenu(second.session, 1));
    ASSERT_EQ(second.ui.boxes.size(), 1u);
    EXPECT_EQ(second.ui.boxes[0].text,
              "Vantrel is already running with its work folder " + bed.path("temp/VTTemp") +
                  ".\r\rOnly one Vantrel at a time can use that folder: switch to the one that is "
                  "running, or quit it before you start Vantrel again.");
    EXPECT_EQ(second.ui.boxes[0].caption, kAlreadyRunningCaption);
    // Nothing of the first one's touched, nothing written.
    EXPECT_EQ(bed.read("temp/VTTemp/STAGED.MAP"), "the first one's map");
    EXPECT_EQ(bed.read("windows/Torvane.ini"), torvane);
    EXPECT_FALSE(bed.fs.exists(bed.path("app/Program Locations.VT")));

    first.kill();
    ASSERT_TRUE(bed.start());
    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_TRUE(bed.fs.fileExists(bed.path("temp/VTTemp/STAGED.MAP")));
}

// The exit of one Vantrel removes the work folder; the next one makes it again and holds
// it, so a third is refused.
TEST(OneInstance, TheNextStartAfterAnExitHoldsTheFolderItMakes) {
    TestBed bed;
    {
        OtherInstance first(bed);
        ASSERT_TRUE(Startup::loadMainMenu(first.session, 1));
        Startup::exit(first.session, {});
        EXPECT_FALSE(bed.fs.exists(bed.path("temp/VTTemp")));
        // The first one's process goes on (its lock too) while the next one starts.
        ASSERT_TRUE(bed.start());
        EXPECT_TRUE(bed.fs.folderExists(bed.path("temp/VTTemp")));
    }
    OtherInstance third(bed);
    third.ui.expectMessage();
    EXPECT_FALSE(Startup::loadMainMenu(third.session, 1));
    EXPECT_EQ(third.ui.boxes.at(0).caption, kAlreadyRunningCaption);
}

std::string workFolderRefusal(const std::string& folder) {
    return "Vantrel can't use its work folder " + folder +
           ": that name holds a link or a file, not a folder.\r\rVantrel empties its work folder "
           "when it ends, so it only uses a folder of its own. Remove " +
           folder + ", then start Vantrel again.";
}

// A work folder's name that holds a link (to a folder with files, hidden ones too, to a
// file or to nothing) or a file, there at the start or put there as the folder is locked:
// the start-up says so and ends, and nothing there or where a link points is used,
// emptied or removed, nor anything written.
TEST(OneInstance, AWorkFolderThatIsALinkOrAFileIsRefused) {
    struct Case {
        const char* name;
        std::string target;  // what the link points to, in the bed; none: a file
        bool asLocked;       // put there once the folder is made, as the lock is asked
    };
    const std::vector<Case> cases = {
        {"a link to a folder", "elsewhere", false},
        {"a link to a file", "elsewhere/STAGED.MAP", false},
        {"a link to nothing", "nothing", false},
        {"a file", "", false},
        {"a link put there as the lock is asked", "elsewhere", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FaultyBed bed;
        ::mkdir(bed.path("elsewhere").c_str(), 0777);
        ::mkdir(bed.path("elsewhere/sub").c_str(), 0777);
        bed.write("elsewhere/STAGED.MAP", "the user's map");
        bed.write("elsewhere/.hidden", "the user's hidden file");
        bed.write("elsewhere/sub/inner.txt", "inner");
        const std::string folder = bed.path("temp/VTTemp");
        const auto plant = [&bed, &c, &folder] {
            if (c.target.empty())
                bed.write("temp/VTTemp", "a file");
            else
                ASSERT_EQ(::symlink(bed.path(c.target).c_str(), folder.c_str()), 0);
        };
        if (c.asLocked)
            bed.faultyFs.beforeLock = [&plant, &folder] {
                ASSERT_EQ(::rmdir(folder.c_str()), 0);
                plant();
            };
        else
            plant();
        const auto elsewhere = folderSnapshot(bed.path("elsewhere"));
        const auto temp = folderSnapshot(bed.path("temp"));
        const std::string torvane = bed.read("windows/Torvane.ini");

        bed.ui.expectMessage();
        EXPECT_FALSE(bed.startFaulty());
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, workFolderRefusal(folder));
        EXPECT_EQ(bed.ui.boxes[0].caption, "Vantrel Work Folder...");
        EXPECT_EQ(folderSnapshot(bed.path("elsewhere")), elsewhere);
        EXPECT_EQ(bed.read("elsewhere/sub/inner.txt"), "inner");
        if (!c.asLocked) {
            EXPECT_EQ(folderSnapshot(bed.path("temp")), temp);
        }
        EXPECT_EQ(bed.fs.isLink(folder), !c.target.empty());
        EXPECT_FALSE(bed.fs.exists(bed.path("nothing")));
        EXPECT_EQ(bed.read("windows/Torvane.ini"), torvane);
        EXPECT_FALSE(bed.fs.exists(bed.path("app/Program Locations.VT")));
    }
}

// The work folder is the user's alone: made so that only its owner may enter it, and one
// of the user's own that others may enter is closed to them, what it holds kept.
TEST(LoadMainMenu, TheWorkFolderIsClosedToOtherUsers) {
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there ? "the user's own, open to others" : "made at the start");
        TestBed bed;
        const std::string folder = bed.path("temp/VTTemp");
        if (there) {
            ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
            ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
            bed.write("temp/VTTemp/STAGED.MAP", "staged before");
        }
        ASSERT_TRUE(bed.start());
        struct stat st;
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(bed.fs.listFiles(folder, "*.*"),
                  there ? std::vector<std::string>{"STAGED.MAP"} : std::vector<std::string>{});
    }
}

// A work folder of another user (one who made it first in a temp folder that every user
// shares) is refused: the start-up says so and ends, without the exit, and the folder keeps
// its owner, its mode and what it holds; nothing is written.
TEST(OneInstance, AWorkFolderOfAnotherUserIsRefusedAndLeftAsItWas) {
    TestBed bed;
    const std::string folder = bed.path("temp/VTTemp");
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    bed.write("temp/VTTemp/E1L1.MAP", "another user's map");
    ASSERT_EQ(::symlink(bed.path("maps").c_str(), bed.path("temp/VTTemp/LINK.MAP").c_str()), 0);
    if (!giveToUser(folder)) GTEST_SKIP() << "giving a folder to another user takes root";
    const auto held = folderSnapshot(folder);
    const std::string torvane = bed.read("windows/Torvane.ini");

    bed.ui.expectMessage();
    EXPECT_FALSE(bed.start());
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "Vantrel can't use its work folder " + folder +
                  ": it belongs to another user.\r\rVantrel empties its work folder when it "
                  "ends, so it only uses a folder of its own. Set temp to a folder of your own, "
                  "or have " +
                  folder + " removed, then start Vantrel again.");
    EXPECT_EQ(bed.ui.boxes[0].caption, "Vantrel Work Folder...");
    struct stat st;
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_mode & 07777, 0777u);
    EXPECT_EQ(folderSnapshot(folder), held);
    EXPECT_EQ(bed.read("windows/Torvane.ini"), torvane);
    EXPECT_FALSE(bed.fs.exists(bed.path("app/Program Locations.VT")));
    EXPECT_FALSE(bed.fs.exists(bed.path("app/Delimiter.VT")));
}

// A Torvane.ini that is there but cannot be read is named with the reason, and ends the
// tool before anything is written.
TEST(LoadMainMenu, AnUnreadableTorvaneIniIsNamedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(FaultyBed&)> arrange;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a folder of that name",
         [](FaultyBed& b) {
             ::unlink(b.path("windows/Torvane.ini").c_str());
             ::mkdir(b.path("windows/Torvane.ini").c_str(), 0777);
         },
         "folder"},
        {"a read error", [](FaultyBed& b) { b.faultyFs.failReads.insert("TORVANE.INI"); },
         "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultyBed bed;
        c.arrange(bed);
        bed.ui.expectMessage();
        EXPECT_FALSE(bed.startFaulty());
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        const std::string& text = bed.ui.boxes[0].text;
        EXPECT_EQ(text.rfind("Vantrel could not read Torvane.ini, where Harrowgate tells it the "
                             "game's folder.\r" +
                                 bed.path("windows/Torvane.ini"),
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(text.find("USER.CON"), std::string::npos) << text;
        EXPECT_FALSE(bed.fs.exists(bed.path("app/Program Locations.VT")));
    }
}

}  // namespace
}  // namespace vt::test
