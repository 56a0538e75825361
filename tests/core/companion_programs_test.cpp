#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaultyBed.h"
#include "TestBed.h"
#include "episode_core/CompanionPrograms.h"
#include "maps_section/MapBrowse.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

struct Companion {
    CompanionProgram program;
    const char* name;
    const char* key;
    std::string ProgramLocations::*path;
};

const Companion kCompanions[] = {
    {CompanionProgram::Quillhaven, "Quillhaven", "QUILLHAVEN=", &ProgramLocations::quillhavenPath},
    {CompanionProgram::Dunmere, "Dunmere", "DMR=", &ProgramLocations::dunmerePath},
};

// A program file under tools/; returns its full path.
std::string putProgram(TestBed& bed, const std::string& name) {
    EXPECT_TRUE(bed.fs.makeFolder(bed.path("tools")));
    bed.write("tools/" + name, "program");
    return bed.path("tools/" + name);
}

std::string firstUse(const Companion& c) {
    return std::string("You will need to locate ") + c.name +
           " before loading it.  You should only have to do this once.";
}

TEST(CompanionPrograms, FirstClickLocatesSavesAndStarts) {
    for (const auto& c : kCompanions) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        ASSERT_TRUE(bed.start());
        const std::string exe = putProgram(bed, std::string(c.name) + ".exe");
        bed.ui.expectMessage().expectOpenFile(exe);
        CompanionPrograms::click(*bed.session, c.program);

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, firstUse(c));
        EXPECT_EQ(bed.ui.boxes[0].buttons, Buttons::Ok);
        EXPECT_EQ(bed.ui.boxes[0].caption, bed.session->messageTitle);
        ASSERT_EQ(bed.ui.dialogs.size(), 1u);
        EXPECT_EQ(bed.ui.dialogs[0].initialFolder, "/");
        EXPECT_EQ(bed.ui.dialogs[0].title, std::string("Browsing for ") + c.name + ".exe");
        EXPECT_EQ(bed.ui.dialogs[0].fileName, "*.exe");
        EXPECT_EQ(bed.ui.dialogs[0].filter, std::string(c.name) + ".exe");

        EXPECT_EQ(bed.session->locations.*c.path, exe);
        const auto lines = splitLines(bed.read("app/Program Locations.VT"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.key + exe);
        EXPECT_EQ(bed.launcher.started, std::vector<std::string>{exe});
        // The dialog moved to the program's folder; the locate moves back.
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        // The plug-in was registered with the save.
        EXPECT_NE(bed.read("windows/Torvane.ini").find("_EXE=Vantrel.exe"), std::string::npos);

        // Located: the next click starts it with nothing asked.
        CompanionPrograms::click(*bed.session, c.program);
        EXPECT_EQ(bed.launcher.started, (std::vector<std::string>{exe, exe}));
        EXPECT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.dialogs.size(), 1u);
    }
}

// Only the program's own file name counts, in any letter case; a cancel or another name
// stores nothing, starts nothing and shows nothing more, so the next click asks again.
TEST(CompanionPrograms, WhichChoicesLocateTheProgram) {
    struct Case {
        const char* chosen;  // under tools/, or nullptr for a cancel
        bool located;
    };
    const Case cases[] = {
        {"quillhaven.EXE", true},      {"QUILLHAVEN.exe", true}, {"Quillhaven copy.exe", false},
        {"Quillhaven.exe.bak", false}, {"Dunmere.exe", false},   {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "cancel");
        TestBed bed;
        ASSERT_TRUE(bed.start());
        const std::string chosen = c.chosen ? putProgram(bed, c.chosen) : "";
        bed.ui.expectMessage();
        if (c.chosen)
            bed.ui.expectOpenFile(chosen);
        else
            bed.ui.expectOpenFileCancel();
        CompanionPrograms::click(*bed.session, CompanionProgram::Quillhaven);

        EXPECT_EQ(bed.session->locations.quillhavenPath, c.located ? chosen : "");
        EXPECT_EQ(bed.launcher.started.size(), c.located ? 1u : 0u);
        EXPECT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.fs.fileExists(bed.path("app/Program Locations.VT")), c.located);
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        EXPECT_TRUE(bed.session->locations.dunmerePath.empty());
        if (c.located) continue;

        bed.ui.expectMessage().expectOpenFileCancel();
        CompanionPrograms::click(*bed.session, CompanionProgram::Quillhaven);
        EXPECT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.dialogs.size(), 2u);
    }
}

TEST(CompanionPrograms, AStoredPathWhoseFileIsGoneDoesNothing) {
    TestBed bed;
    const std::string gone = bed.path("tools/Dunmere.exe");
    bed.write("app/Program Locations.VT", "DMR=" + gone + "\r\n");
    ASSERT_TRUE(bed.start());
    ASSERT_EQ(bed.session->locations.dunmerePath, gone);
    CompanionPrograms::click(*bed.session, CompanionProgram::Dunmere);
    EXPECT_TRUE(bed.launcher.started.empty());
    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_TRUE(bed.ui.dialogs.empty());
}

TEST(CompanionPrograms, AStartThatFailsIsReported) {
    TestBed bed;
    const std::string exe = putProgram(bed, "Quillhaven.exe");
    bed.write("app/Program Locations.VT", "QUILLHAVEN=" + exe + "\r\n");
    ASSERT_TRUE(bed.start());
    bed.launcher.result = false;
    bed.ui.expectMessage();
    CompanionPrograms::click(*bed.session, CompanionProgram::Quillhaven);
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "Vantrel could not start Quillhaven from " + exe +
                  ".\rMake sure that this file is a program that can run here.");
    EXPECT_EQ(bed.ui.boxes[0].caption, bed.session->messageTitle);
    EXPECT_EQ(bed.session->locations.quillhavenPath, exe);
}

// A save that fails ends the locate without a word; the path holds for this run and the
// program starts.
TEST(CompanionPrograms, AFailedSaveStillStartsTheProgram) {
    FaultyBed bed;
    ASSERT_TRUE(bed.startFaulty());
    const std::string exe = putProgram(bed, "Dunmere.exe");
    bed.faultyFs.failWrites.insert("PROGRAM LOCATIONS.VT");
    bed.ui.expectMessage().expectOpenFile(exe);
    CompanionPrograms::click(bed.faulty, CompanionProgram::Dunmere);
    EXPECT_EQ(bed.faulty.locations.dunmerePath, exe);
    EXPECT_EQ(bed.launcher.started, std::vector<std::string>{exe});
    EXPECT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_FALSE(bed.fs.fileExists(bed.path("app/Program Locations.VT")));
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
}

TEST(CompanionPrograms, AllPlugInPlacesTakenGivesTheReminderDuringTheLocate) {
    TestBed bed;
    bed.write("windows/Torvane.ini", bed.read("windows/Torvane.ini") + "3_EXE=other.exe\r\n");
    ASSERT_TRUE(bed.start());
    const std::string exe = putProgram(bed, "Quillhaven.exe");
    bed.ui.expectMessage().expectOpenFile(exe).expectMessage();
    CompanionPrograms::click(*bed.session, CompanionProgram::Quillhaven);
    ASSERT_EQ(bed.ui.boxes.size(), 2u);
    EXPECT_EQ(bed.ui.boxes[1].caption, "Reminder...");
    EXPECT_EQ(bed.launcher.started, std::vector<std::string>{exe});
}

// The dialog is shared with Browse For Maps: after a locate, Browse shows its own title,
// file name and filter again, and the current folder is the one from before the click.
TEST(CompanionPrograms, BrowseForMapsAfterALocateIsUnchanged) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    bed.ui.expectOpenFileCancel();
    MapBrowse::browse(*bed.session);
    const OpenFileRequest before = bed.ui.dialogs.back();

    bed.ui.expectMessage().expectOpenFile(putProgram(bed, "Quillhaven.exe"));
    CompanionPrograms::click(*bed.session, CompanionProgram::Quillhaven);
    bed.ui.expectMessage().expectOpenFileCancel();
    CompanionPrograms::click(*bed.session, CompanionProgram::Dunmere);
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));

    bed.ui.expectOpenFileCancel();
    MapBrowse::browse(*bed.session);
    const OpenFileRequest& after = bed.ui.dialogs.back();
    EXPECT_EQ(after.title, "Browsing for Nukem Map Files...");
    EXPECT_EQ(after.fileName, "*.map");
    EXPECT_EQ(after.filter, "*.map");
    EXPECT_EQ(after.initialFolder, before.initialFolder);
    EXPECT_EQ(after.title, before.title);
}

}  // namespace
}  // namespace vt::test
