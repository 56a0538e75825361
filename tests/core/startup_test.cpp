#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "TestBed.h"
#include "episode_core/GameDiscovery.h"
#include "episode_core/MessageCaptions.h"
#include "episode_core/Startup.h"
#include "platform/Text.h"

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
                      "desktop area, choose \"Properties\" then select the \"Settings\" Tab.");
        }
    }
}

TEST(WorkFolderRule, TempOrWindowsTemp) {
    EXPECT_EQ(Startup::workFolderFor("/var/tmp", "/win"), "/var/tmp/VTTemp");
    EXPECT_EQ(Startup::workFolderFor("", "/win"), "/win/Temp/VTTemp");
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
    EXPECT_EQ(s.gameVersion, 5);
    EXPECT_EQ(s.levelTable.rowCount(), 44);
    EXPECT_EQ(s.stats.value(BarGroup::PlayOpt, 5), 100);
    EXPECT_EQ(s.stats.boxText(BarGroup::PlayOpt, 5), "100");
    EXPECT_EQ(s.locations.lastOpenedFolder, bed.path("app"));
    EXPECT_EQ(s.locations.midiFolder, bed.path("app"));
    EXPECT_EQ(s.maps.caption, "Vantrel v1.02   # of Maps Found: 0");
    EXPECT_EQ(s.maps.curMapFolder, bed.path("app"));
    EXPECT_EQ(s.help.helpFile(), bed.path("app") + "/VANTRE~1.HLP");
    EXPECT_TRUE(bed.ui.boxes.empty());
}

TEST(LoadMainMenu, Version13KeepsSwearing42) {
    TestBed bed("1.3D");
    ASSERT_TRUE(bed.start());
    EXPECT_EQ(bed.session->gameVersion, 3);
    EXPECT_EQ(bed.session->stats.boxText(BarGroup::PlayOpt, 5), "42");
}

TEST(LoadMainMenu, ExistingWorkFolderIsReusedAndEmptiedAtExit) {
    TestBed bed;
    ::mkdir(bed.path("temp/VTTemp").c_str(), 0777);
    bed.write("temp/VTTemp/OLD.MAP", "old");
    ASSERT_TRUE(bed.start());
    EXPECT_TRUE(bed.fs.fileExists(bed.path("temp/VTTemp/OLD.MAP")));
    bed.write("temp/VTTemp/NEW.MAP", "new");
    bool unloaded = false;
    Startup::exit(*bed.session, [&] { unloaded = true; });
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(bed.fs.exists(bed.path("temp/VTTemp")));
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    ASSERT_FALSE(bed.help.requests.empty());
    EXPECT_EQ(bed.help.requests.front().command, kHelpQuit);
}

// Each start-up failure: the message, and that no later step ran.
struct FailureCase {
    const char* name;
    std::function<void(TestBed&)> arrange;
    std::string expectedText;  // "{GAME}" stands for the game folder in capitals
};

TEST(LoadMainMenu, FailuresEndStartUpWithTheirMessage) {
    const std::vector<FailureCase> cases = {
        {"no Torvane.ini", [](TestBed& b) { ::unlink(b.path("windows/Torvane.ini").c_str()); },
         "Vantrel uses the Torvane.ini file, if you have not installed Harrowgate then you will "
         "not be able to use this program."},
        {"folder key in small letters",
         [](TestBed& b) { b.write("windows/Torvane.ini", "duke3ddir=" + b.path("game") + "\r\n"); },
         "Vantrel can not understand a line in your USER.CON file, the version number is not "
         "valid!"},
        {"unknown version", [](TestBed& b) { b.write("game/Duke3d.cfg", "SetupVersion = \"1.6\"\r\n"); },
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        c.arrange(bed);
        bed.ui.expectMessage();
        EXPECT_FALSE(bed.start());
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        std::string expected = c.expectedText;
        const auto at = expected.find("{GAME}");
        if (at != std::string::npos) expected.replace(at, 6, toUpper(bed.path("game")));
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
    EXPECT_EQ(GameDiscovery::gameVersionOf("SetupVersion = \"1.4\"\r\nSetupVersion = \"1.3D\"\r\n"), 4);
    EXPECT_EQ(GameDiscovery::gameVersionOf("SetupVersion=\"1.5\"\r\n"), 0);
    EXPECT_EQ(GameDiscovery::gameVersionOf("SetupVersion = \"1.3D\""), 3);
}

}  // namespace
}  // namespace vt::test
