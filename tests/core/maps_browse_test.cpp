/*
 * Tests choosing a map folder through the open-file dialog and listing its maps. MapBrowse::browse
 * asks the bed's UI for a file and lists the .map files in that file's folder in File1. It also
 * records the folder as lastOpenedFolder, where the next dialog opens. MapFolder::caption and
 * folderLabel show the map count and the folder. MapFolder::showStartFolder lists
 * lastOpenedFolder, or the start-up folder when that one is gone. In every case the process's
 * current folder stays the start-up folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "GameFixtures.h"
#include "TestBed.h"
#include "maps_section/MapBrowse.h"
#include "maps_section/MapFolder.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

// The window caption up to the map count, which follows it as a decimal number.
const std::string kCaption = "Vantrel v1.02   # of Maps Found: ";

TEST(MapBrowse, ListsTheChosenFoldersMapsAndRemembersIt) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    Session& s = *bed.session;
    ASSERT_EQ(::mkdir(bed.path("many").c_str(), 0777), 0);
    // Twelve maps, in both extension cases. The .txt and .map.bak files beside them must not be
    // counted.
    for (int k = 0; k < 12; ++k)
        bed.write("many/m" + std::to_string(k) + (k % 2 ? ".MAP" : ".map"), "x");
    bed.write("many/notes.txt", "x");
    bed.write("many/old.map.bak", "x");
    ASSERT_EQ(::mkdir(bed.path("none").c_str(), 0777), 0);
    bed.write("none/readme.txt", "x");

    struct Step {
        std::string chosen;
        std::string folder;
        std::size_t count;
    };
    // The chosen file need not be a map: picking readme.txt still lists its folder, with no maps.
    const Step steps[] = {
        {bed.path("maps/SPACEPORT.MAP"), bed.path("maps"), 4},
        {bed.path("many/m3.MAP"), bed.path("many"), 12},
        {bed.path("none/readme.txt"), bed.path("none"), 0},
    };
    // The first dialog opens in the start-up folder, and each later one opens in the folder the
    // step before listed.
    std::string initial = bed.path("app");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.folder);
        bed.ui.expectOpenFile(step.chosen);
        MapBrowse::browse(s);
        const auto& dialog = bed.ui.dialogs.back();
        EXPECT_EQ(dialog.initialFolder, initial);
        EXPECT_EQ(dialog.fileName, "*.map");
        EXPECT_EQ(dialog.title, "Browsing for Nukem Map Files...");
        EXPECT_EQ(dialog.filter, "*.map");
        EXPECT_EQ(s.maps.mapFolder, step.folder);
        EXPECT_EQ(s.maps.mapFiles.size(), step.count);
        EXPECT_EQ(MapFolder::caption(s), kCaption + std::to_string(step.count));
        EXPECT_EQ(s.locations.lastOpenedFolder, step.folder);
        EXPECT_EQ(MapFolder::folderLabel(s), step.folder);
        // Choosing a file does not move the current folder away from the start-up folder.
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        initial = step.folder;
    }
    EXPECT_TRUE(bed.ui.boxes.empty());
}

TEST(MapBrowse, ListsMapsInAlphabeticalOrderIgnoringCase) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    bed.ui.expectOpenFile(bed.path("maps/cellblock.map"));
    MapBrowse::browse(*bed.session);
    EXPECT_EQ(bed.session->maps.mapFiles,
              (std::vector<std::string>{"cellblock.map", "HarborNt.MAP", "Rooftop.map",
                                        "SPACEPORT.MAP"}));
}

// Names that first differ at an accented letter, or at a sign between the capitals and the
// small letters, keep the order File1 gives them: "été.map" after "f.map".
TEST(MapBrowse, MapsThatDifferAtAnAccentKeepTheirOrder) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    ASSERT_EQ(::mkdir(bed.path("accents").c_str(), 0777), 0);
    for (const char* name :
         {"\u00e9t\u00e9.map", "_x.map", "f.map", "\u00c9T\u00c9.map", "Zulu.MAP", "E.map"})
        bed.write(std::string("accents/") + name, "x");
    bed.ui.expectOpenFile(bed.path("accents/f.map"));
    MapBrowse::browse(*bed.session);
    // The expected order is what comparing bytes after upper-casing ASCII letters gives. '_' falls
    // after the Z of Zulu, and the UTF-8 bytes of É come before those of é, so ÉTÉ precedes été.
    EXPECT_EQ(bed.session->maps.mapFiles,
              (std::vector<std::string>{"E.map", "f.map", "Zulu.MAP", "_x.map", "\u00c9T\u00c9.map",
                                        "\u00e9t\u00e9.map"}));
}

TEST(MapBrowse, CancelOrAMissingFolderChangesNothing) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "missing folder");
        TestBed bed;
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        // Copies of the slots and the caption taken before browsing, to compare with afterwards.
        const MapSlots before = s.maps;
        const std::string caption = MapFolder::caption(s);
        if (cancel)
            bed.ui.expectOpenFileCancel();
        else
            bed.ui.expectOpenFile(bed.path("gone/away.map"));
        MapBrowse::browse(s);
        EXPECT_EQ(s.maps.mapFolder, before.mapFolder);
        EXPECT_EQ(MapFolder::caption(s), caption);
        EXPECT_EQ(MapFolder::folderLabel(s), bed.path("app"));
        EXPECT_EQ(s.locations.lastOpenedFolder, bed.path("app"));
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        EXPECT_TRUE(bed.ui.boxes.empty());
    }
}

TEST(MapBrowse, ARootKeepsItsSlash) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    // The folder of /some.map is the root, and every place that stores or shows it keeps it as
    // "/".
    bed.ui.expectOpenFile("/some.map");
    MapBrowse::browse(*bed.session);
    EXPECT_EQ(bed.session->locations.lastOpenedFolder, "/");
    EXPECT_EQ(MapFolder::folderLabel(*bed.session), "/");
    EXPECT_EQ(bed.session->maps.mapFolder, "/");
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    // joinPath puts exactly one slash between the parts, whether or not the folder is the root.
    EXPECT_EQ(joinPath("/", "X.MAP"), "/X.MAP");
    EXPECT_EQ(joinPath("/maps", "X.MAP"), "/maps/X.MAP");
}

TEST(MapStartFolder, LastOpenedFolderOrTheStartUpFolder) {
    struct Case {
        const char* name;
        std::string last;
        std::string listed;
        std::size_t count;
    };
    for (const auto& c : {
             // A missing last folder makes the listing fall back to the start-up folder, where
             // only Home Map.MAP is a map. The label still shows the missing folder's path.
             Case{"existing", "maps", "maps", 4},
             Case{"missing", "gone", "app", 1},
         }) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        ASSERT_TRUE(bed.start());
        // The one map in the start-up folder, counted when the listing falls back there. Its name
        // holds a blank and is listed anyway.
        bed.write("app/Home Map.MAP", fixtures::buildMap(1, 0, true));
        Session& s = *bed.session;
        s.maps = MapSlots();  // File1 as the window loaded it
        // Before showStartFolder runs, the caption and the label show their start-up texts.
        EXPECT_EQ(MapFolder::caption(s), "Map Section...");
        EXPECT_EQ(MapFolder::folderLabel(s), "Current Folder...");
        s.locations.lastOpenedFolder = bed.path(c.last);
        MapFolder::showStartFolder(s);
        EXPECT_EQ(s.maps.mapFolder, bed.path(c.listed));
        EXPECT_EQ(MapFolder::caption(s), kCaption + std::to_string(c.count));
        EXPECT_EQ(MapFolder::folderLabel(s), bed.path(c.last));
    }
}

}  // namespace
}  // namespace vt::test
