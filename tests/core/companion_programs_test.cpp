#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "FaultyBed.h"
#include "TestBed.h"
#include "episode_core/CompanionPrograms.h"
#include "episode_core/Startup.h"
#include "maps_section/MapBrowse.h"
#include "platform/Text.h"
#include "platform_posix/PosixProgramLauncher.h"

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

std::string startFailure(const std::string& name, const std::string& path) {
    return "Vantrel could not start " + name + " from " + path +
           ".\rMake sure that this file is a program that can run here.\r\rVantrel has "
           "forgotten this location: choose the program again at the next click.";
}

std::string fileGone(const std::string& name, const std::string& path) {
    return "Vantrel could not start " + name + ": its file " + path +
           " is no longer there.\r\rVantrel has forgotten this location: choose the program "
           "again at the next click.";
}

// A chosen program file that later will not start (no execute bit, not a program) or is no
// longer there (deleted, a folder or a link to nothing in its place, its folder gone) is
// reported and forgotten at once, in Program Locations.VT too: the next click asks for the
// program again, and so does the first click after a restart, also one after a crash that
// skipped the exit's save. The real file layer and the real launcher see each file.
TEST(CompanionPrograms, AChosenFileThatCannotBeStartedIsForgottenAndAskedForAgain) {
    struct Case {
        const char* what;
        void (*spoil)(const std::string& exe);
        std::string (*message)(const std::string& name, const std::string& path);
    };
    const Case cases[] = {
        {"no execute bit", [](const std::string& exe) { ASSERT_EQ(::chmod(exe.c_str(), 0644), 0); },
         startFailure},
        {"not a program",
         [](const std::string& exe) {
             // A new file: the old one may still be running.
             ASSERT_EQ(::unlink(exe.c_str()), 0);
             std::ofstream(exe) << "program";
             ASSERT_EQ(::chmod(exe.c_str(), 0755), 0);
         },
         startFailure},
        {"deleted", [](const std::string& exe) { ASSERT_EQ(::unlink(exe.c_str()), 0); }, fileGone},
        {"a folder in its place",
         [](const std::string& exe) {
             ASSERT_EQ(::unlink(exe.c_str()), 0);
             ASSERT_EQ(::mkdir(exe.c_str(), 0755), 0);
         },
         fileGone},
        {"a link to nothing in its place",
         [](const std::string& exe) {
             ASSERT_EQ(::unlink(exe.c_str()), 0);
             ASSERT_EQ(::symlink("Quillhaven-gone.exe", exe.c_str()), 0);
         },
         fileGone},
        {"its folder gone",
         [](const std::string& exe) {
             ASSERT_EQ(::unlink(exe.c_str()), 0);
             ASSERT_EQ(::rmdir(exe.substr(0, exe.rfind('/')).c_str()), 0);
         },
         fileGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBed bed;
        const std::string dunmere = putProgram(bed, "Dunmere.exe");
        bed.write("app/Program Locations.VT", "DMR=" + dunmere + "\r\n");
        ASSERT_TRUE(bed.fs.makeFolder(bed.path("tools/q")));
        // A copy of a small system program, so that the start succeeds before the spoiling.
        std::string program;
        ASSERT_TRUE(bed.fs.readFile("/bin/true", program));
        bed.write("tools/q/Quillhaven.exe", program);
        const std::string exe = bed.path("tools/q/Quillhaven.exe");
        ASSERT_EQ(::chmod(exe.c_str(), 0755), 0);
        PosixProgramLauncher launcher;
        Platform platform{bed.ui,     bed.fs,   bed.env,    bed.clock,
                          bed.random, launcher, bed.screen, bed.help};
        Session first(platform);
        first.programFolder = bed.path("app");
        ASSERT_TRUE(Startup::loadMainMenu(first, 1));

        // Chosen and started: no box beyond the first-use message.
        bed.ui.expectMessage().expectOpenFile(exe);
        CompanionPrograms::click(first, CompanionProgram::Quillhaven);
        ASSERT_EQ(first.locations.quillhavenPath, exe);
        ASSERT_NE(bed.read("app/Program Locations.VT").find("QUILLHAVEN=" + exe),
                  std::string::npos);

        c.spoil(exe);
        bed.ui.expectMessage();
        CompanionPrograms::click(first, CompanionProgram::Quillhaven);
        EXPECT_EQ(bed.ui.boxes.size(), 2u);
        EXPECT_EQ(bed.ui.boxes.back().text, c.message("Quillhaven", exe));
        EXPECT_EQ(bed.ui.boxes.back().caption, first.messageTitle);
        EXPECT_EQ(bed.ui.boxes.back().buttons, Buttons::Ok);
        EXPECT_TRUE(first.locations.quillhavenPath.empty());
        // Saved at once; the other program's location stays.
        const std::string saved = bed.read("app/Program Locations.VT");
        EXPECT_EQ(saved.find("QUILLHAVEN="), std::string::npos) << saved;
        EXPECT_EQ(saved.rfind("DMR=" + dunmere + "\r\n", 0), 0u) << saved;

        // The next click asks where the program is.
        bed.ui.expectMessage().expectOpenFileCancel();
        CompanionPrograms::click(first, CompanionProgram::Quillhaven);
        EXPECT_EQ(bed.ui.boxes.back().text, firstUse(kCompanions[0]));
        EXPECT_EQ(bed.ui.dialogs.size(), 2u);

        // A new run, started without the first one's exit, asks again.
        Session& next = *bed.session;
        ASSERT_TRUE(bed.start());
        EXPECT_TRUE(next.locations.quillhavenPath.empty());
        EXPECT_EQ(next.locations.dunmerePath, dunmere);
        bed.ui.expectMessage().expectOpenFileCancel();
        CompanionPrograms::click(next, CompanionProgram::Quillhaven);
        EXPECT_EQ(bed.ui.boxes.back().text, firstUse(kCompanions[0]));
        EXPECT_EQ(bed.ui.dialogs.size(), 3u);
        EXPECT_TRUE(bed.launcher.started.empty());
    }
}

// The next click after a failed start locates the program again: a file that starts is
// kept and started in that click.
TEST(CompanionPrograms, AfterAFailedStartTheNextChoiceIsKept) {
    TestBed bed;
    const std::string broken = putProgram(bed, "Dunmere.exe");
    bed.write("app/Program Locations.VT", "DMR=" + broken + "\r\n");
    ASSERT_TRUE(bed.start());
    bed.launcher.result = false;
    bed.ui.expectMessage();
    CompanionPrograms::click(*bed.session, CompanionProgram::Dunmere);
    EXPECT_EQ(bed.ui.boxes.back().text, startFailure("Dunmere", broken));

    bed.launcher.result = true;
    ASSERT_TRUE(bed.fs.makeFolder(bed.path("tools/good")));
    bed.write("tools/good/Dunmere.exe", "program");
    const std::string good = bed.path("tools/good/Dunmere.exe");
    bed.ui.expectMessage().expectOpenFile(good);
    CompanionPrograms::click(*bed.session, CompanionProgram::Dunmere);
    EXPECT_EQ(bed.session->locations.dunmerePath, good);
    EXPECT_EQ(bed.launcher.started, (std::vector<std::string>{broken, good}));
    EXPECT_EQ(bed.read("app/Program Locations.VT").rfind("DMR=" + good + "\r\n", 0), 0u);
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
