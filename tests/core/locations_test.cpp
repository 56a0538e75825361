/*
 * Tests how the tool writes and reads its locations file, Program Locations.VT, and how the same
 * save registers the tool as a plug-in in Torvane.ini. Each test builds a TestBed, either setting
 * its folders directly with setFolders or running start-up, then calls LocationsFile::save, load
 * or parse and reads the files back. The plug-in tests cover where the three entry lines go and
 * which line ends they take, and when the reminder box is shown. They also cover failed writes
 * that leave Torvane.ini unchanged and are reported again at exit, several processes saving at
 * once, a Torvane.ini reached through a link, and a missing Torvane.ini.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "FolderSnapshot.h"
#include "GameFixtures.h"
#include "OtherInstance.h"
#include "PermissionBitsHonoured.h"
#include "TestBed.h"
#include "episode_core/LocationsFile.h"
#include "episode_core/Startup.h"
#include "maps_section/MapFolder.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

// The only text a reminder box may carry in the plug-in tests.
const char* const kReminder =
    "To Add Vantrel to Harrowgate as a Plug-In, you must remove one of your current plugins.";

// A bed whose folders are set as start-up sets them, without running the rest of it.
void setFolders(TestBed& bed, Session& session) {
    // The app and Windows folders lie under the bed, and both the last opened folder and the MIDI
    // folder start at the app folder; a save writes these values when nothing else sets them.
    session.appFolder = bed.path("app");
    session.windowsFolder = bed.path("windows");
    session.locations.lastOpenedFolder = session.appFolder;
    session.locations.midiFolder = session.appFolder;
}

// A save writes one key=value line per location, each ended by CR LF, in a fixed order. A trailing
// blank in a path stays, and an empty art folder is still written, as "ARTDIR=".
TEST(ProgramLocationsFile, SaveThenLoadGivesTheSameLocations) {
    TestBed bed;
    setFolders(bed, *bed.session);
    ProgramLocations& saved = bed.session->locations;
    saved.dunmerePath = "/opt/Tools/Dunmere.exe";
    saved.quillhavenPath = "/opt/Tools/Quill Haven/QUILLHAVEN.EXE";
    saved.lastOpenedFolder = "/home/duke/My Maps ";
    saved.artFolder = "";
    saved.midiFolder = "/home/duke/Music";
    ASSERT_TRUE(LocationsFile::save(*bed.session));
    EXPECT_EQ(bed.read("app/Program Locations.VT"),
              "DMR=/opt/Tools/Dunmere.exe\r\n"
              "QUILLHAVEN=/opt/Tools/Quill Haven/QUILLHAVEN.EXE\r\n"
              "LASTOPENED=/home/duke/My Maps \r\n"
              "ARTDIR=\r\n"
              "MIDDIR=/home/duke/Music\r\n");

    TestBed next;
    // A second bed gets the saved bytes, so the load reads exactly what the save wrote.
    next.write("app/Program Locations.VT", bed.read("app/Program Locations.VT"));
    setFolders(next, *next.session);
    // Set beforehand, so the test shows that loading the empty ARTDIR line clears it.
    next.session->locations.artFolder = "/was/set";
    LocationsFile::load(*next.session);
    const ProgramLocations& loaded = next.session->locations;
    EXPECT_EQ(loaded.dunmerePath, saved.dunmerePath);
    EXPECT_EQ(loaded.quillhavenPath, saved.quillhavenPath);
    EXPECT_EQ(loaded.lastOpenedFolder, saved.lastOpenedFolder);
    EXPECT_EQ(loaded.artFolder, "");
    EXPECT_EQ(loaded.midiFolder, saved.midiFolder);
}

// parse starts from the locations it is given and overrides only the keys it finds. Keys match in
// any case and lines may end in CR, LF or CR LF. A line with a blank before its key is skipped, a
// later line for the same key wins, and an empty value clears the location.
TEST(ProgramLocationsFile, KeysInAnyCaseLaterLineWinsOthersIgnored) {
    ProgramLocations start;
    start.lastOpenedFolder = "/app";
    start.midiFolder = "/app";
    start.artFolder = "/art";
    const ProgramLocations loaded = LocationsFile::parse(
        "dmr=/Tools/dunmere.EXE\r"
        "Quillhaven=/q/Q.exe\n"
        " LASTOPENED=/not/this\r\n"
        "lastopened=/Maps/First\r\n"
        "LastOpened=/Maps/Second\r\n"
        "ArtDir=\r\n"
        "MIDDIR",
        start);
    EXPECT_EQ(loaded.dunmerePath, "/Tools/dunmere.EXE");
    EXPECT_EQ(loaded.quillhavenPath, "/q/Q.exe");
    EXPECT_EQ(loaded.lastOpenedFolder, "/Maps/Second");
    EXPECT_EQ(loaded.artFolder, "");
    EXPECT_EQ(loaded.midiFolder, "/app");  // a key without its "=" is no key
}

// With no companion program paths, the DMR and QUILLHAVEN lines are left out, while ARTDIR is
// written even though it is empty.
TEST(ProgramLocationsFile, WithoutCompanionsTheFileHoldsThreeLines) {
    TestBed bed;
    setFolders(bed, *bed.session);
    ASSERT_TRUE(LocationsFile::save(*bed.session));
    const std::string app = bed.path("app");
    EXPECT_EQ(bed.read("app/Program Locations.VT"),
              "LASTOPENED=" + app + "\r\nARTDIR=\r\nMIDDIR=" + app + "\r\n");
}

// Start-up loads the locations before the map folder takes its label, so the label shows the saved
// last opened folder. A key the file lacks keeps its start-up value, such as the empty art folder.
TEST(ProgramLocationsFile, StartUpReadsTheFileBeforeTheMapFolderIsSet) {
    TestBed bed;
    const std::string maps = bed.path("maps");
    bed.write("app/Program Locations.VT", "LASTOPENED=" + maps + "\r\nmiddir=/Music\r\n");
    ASSERT_TRUE(bed.start());
    EXPECT_EQ(bed.session->locations.lastOpenedFolder, maps);
    EXPECT_EQ(bed.session->locations.midiFolder, "/Music");
    EXPECT_EQ(bed.session->locations.artFolder, "");
    EXPECT_EQ(MapFolder::folderLabel(*bed.session), maps);

    // Without the file the start-up values stand.
    TestBed fresh;
    ASSERT_TRUE(fresh.start());
    // The start-up value of the last opened folder is the app folder.
    EXPECT_EQ(fresh.session->locations.lastOpenedFolder, fresh.path("app"));
    EXPECT_EQ(fresh.session->locations.dunmerePath, "");
}

// Torvane.ini before a save and after it; "{ENTRY n}" stands for the tool's three entry
// lines at place n, each ended by `end`.
struct PlugInCase {
    const char* name;
    std::string before;
    std::string after;
    // Whether each save must show the reminder box.
    bool reminder;
    // The line end the added entry lines take; CR LF when the file holds no line end at all.
    std::string end = "\r\n";
};

// Replaces each "{ENTRY n}" with three lines for place n. For example, n 2, app "/b/app" and
// "\r\n" give "2_EXE=Vantrel.exe\r\n2_DIR=/b/app/\r\n2_CAP=Vantrel\r\n".
std::string expand(std::string text, const std::string& app, const std::string& end) {
    for (int n = 0; n < 4; ++n) {
        const std::string mark = "{ENTRY " + std::to_string(n) + "}";
        const std::string digit = std::to_string(n);
        const std::string entry = digit + "_EXE=Vantrel.exe" + end + digit + "_DIR=" + app + "/" +
                                  end + digit + "_CAP=Vantrel" + end;
        // Every mark of place n is replaced. Each search starts again from the front, and the loop
        // ends because an entry never holds a mark.
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), entry);
    }
    return text;
}

// With no place line the entry goes to place 0, and after places 0 and 1 it goes to place 2.
// Nothing is added when the tool's own entry is already there, in any case of its letters. Where
// place 3 is held, nothing is added and the reminder is shown. Another program's place key in
// small letters does not take its place. A file without a last line end gets one before the added
// lines.
TEST(PlugInRegistration, TorvaneIniBeforeAndAfterEachSave) {
    const std::string head = "DUKE3DDIR=C:/DUKE3D\r\nE1L1.MAP\r\n";
    const std::string places01 =
        "0_EXE=Mapster.exe\r\n0_DIR=/mapster/\r\n0_CAP=Mapster\r\n"
        "1_EXE=Grabber.exe\r\n1_DIR=/grab/\r\n1_CAP=Grabber\r\n";
    const std::vector<PlugInCase> cases = {
        {"no place lines", head, head + "{ENTRY 0}", false},
        {"empty file", "", "{ENTRY 0}", false},
        {"places 0 and 1 taken", head + places01, head + places01 + "{ENTRY 2}", false},
        {"only place 3", head + "3_EXE=Other.exe\r\n3_CAP=Other\r\n",
         head + "3_EXE=Other.exe\r\n3_CAP=Other\r\n", true},
        {"all four places", places01 + "2_EXE=c.exe\r\n3_EXE=d.exe\r\n",
         places01 + "2_EXE=c.exe\r\n3_EXE=d.exe\r\n", true},
        {"place key in small letters", head + "0_exe=Other.exe\r\n",
         head + "0_exe=Other.exe\r\n{ENTRY 0}", false},
        {"own entry in small letters", head + "0_exe=vantrel.exe\r\n0_dir=/x/\r\n",
         head + "0_exe=vantrel.exe\r\n0_dir=/x/\r\n", false},
        {"own entry after place 0", "0_EXE=a.exe\r\n1_EXE=VANTREL.EXE\r\n3_EXE=late.exe\r\n",
         "0_EXE=a.exe\r\n1_EXE=VANTREL.EXE\r\n3_EXE=late.exe\r\n", false},
        // The front-end's lines pass through with their own line ends; added lines take
        // the first line end of the file.
        {"lines ending in LF", "DUKE3DDIR=/g\nE1L1.MAP\n\nx=1\n",
         "DUKE3DDIR=/g\nE1L1.MAP\n\nx=1\n{ENTRY 0}", false, "\n"},
        {"lines ending in CR", "DUKE3DDIR=/g\r0_EXE=a.exe\r",
         "DUKE3DDIR=/g\r0_EXE=a.exe\r{ENTRY 1}", false, "\r"},
        {"mixed line ends", "A=1\nB=2\r\nC=3\rD=4\n", "A=1\nB=2\r\nC=3\rD=4\n{ENTRY 0}", false,
         "\n"},
        {"last line without line end", "DUKE3DDIR=C:/DUKE3D\rE1L1.MAP\nE1L2.MAP",
         "DUKE3DDIR=C:/DUKE3D\rE1L1.MAP\nE1L2.MAP\r{ENTRY 0}", false, "\r"},
        {"one line without line end", "DUKE3DDIR=/g", "DUKE3DDIR=/g\r\n{ENTRY 0}", false},
        {"registered, without a last line end", "0_EXE=Vantrel.exe\n0_CAP=Vantrel",
         "0_EXE=Vantrel.exe\n0_CAP=Vantrel", false},
        {"nothing added, without a last line end", "3_EXE=d.exe\nend", "3_EXE=d.exe\nend", true},
        {"bytes of any kind", std::string("T=\xE9t\xE9 \0\t \r\n", 11),
         std::string("T=\xE9t\xE9 \0\t \r\n", 11) + "{ENTRY 0}", false},
        {"out of order, ending on a taken place", "1_EXE=b.exe\r\n0_EXE=a.exe\r\n",
         "1_EXE=b.exe\r\n0_EXE=a.exe\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        setFolders(bed, *bed.session);
        bed.write("windows/Torvane.ini", c.before);
        // Expanded once with this bed's app folder, then compared after each of the two saves.
        const std::string expected = expand(c.after, bed.path("app"), c.end);
        // A second save finds the entry that the first one wrote and adds nothing.
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE(save);
            // Each save in a reminder case shows one box, so such a case ends with two.
            if (c.reminder) bed.ui.expectMessage();
            ASSERT_TRUE(LocationsFile::save(*bed.session));
            EXPECT_EQ(bed.read("windows/Torvane.ini"), expected);
            // Torvane.ini itself is there but not listed, so the pattern takes only names that
            // start with a dot; an empty list means no hidden temporary stayed.
            EXPECT_EQ(bed.fs.listFiles(bed.path("windows"), ".*", /*withHidden=*/true),
                      std::vector<std::string>{});
        }
        ASSERT_EQ(bed.ui.boxes.size(), c.reminder ? 2u : 0u);
        for (const auto& box : bed.ui.boxes) {
            EXPECT_EQ(box.text, kReminder);
            EXPECT_EQ(box.caption, "Reminder...");
        }
    }
}

// The machine's files, except that writing one chosen file fails, as when the disk fills
// up.
class FailingWrites : public LocalFileSystem {
public:
    // The file whose writes fail, matched in any case against the file name part of the path;
    // while it is empty, every write goes through.
    std::string failName;
    IoResult writeFileAtomic(const std::string& path, const std::string& bytes) override {
        if (!equalsIgnoreCase(fileNamePart(path), failName))
            return LocalFileSystem::writeFileAtomic(path, bytes);
        // Fails without touching the disk, giving the reason a full disk gives.
        return IoResult::failure("No space left on device");
    }
};

struct SaveFailure {
    const char* name;
    // Sets up the failure, on the bed or on the file layer, after start-up and before the save.
    std::function<void(TestBed&, FailingWrites&)> arrange;
    const char* namedFile;  // the file the report names
};

// Each failure makes save return false with a reason that names the file. Torvane.ini stays as it
// was, with no temporary beside it, even when only the locations file fails. At exit the same
// failure comes once as a box, and the exit still ends in the app folder.
TEST(PlugInRegistration, AFailedSaveKeepsTorvaneIniAndIsReportedAtExit) {
    const std::vector<SaveFailure> failures = {
        {"Torvane.ini cannot be written",
         [](TestBed&, FailingWrites& fs) { fs.failName = "Torvane.ini"; }, "Torvane.ini"},
        {"Torvane.ini is read-only",
         [](TestBed& bed, FailingWrites&) {
             ::chmod(bed.path("windows/Torvane.ini").c_str(), 0444);
         },
         "Torvane.ini"},
        {"the locations cannot be written",
         [](TestBed&, FailingWrites& fs) { fs.failName = "Program Locations.VT"; },
         "Program Locations.VT"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        TestBed bed;
        FailingWrites fs;
        // The bed's platform with FailingWrites in place of its file layer, so only this session's
        // writes can fail; the checks read the files through the bed's own file layer.
        Platform platform{bed.ui,     fs,           bed.env,    bed.clock,
                          bed.random, bed.launcher, bed.screen, bed.help};
        Session session(platform);
        ASSERT_TRUE(Startup::loadMainMenu(session, 1));
        // Taken after start-up and before the failure is arranged, so it is the content that every
        // later check compares with.
        const std::string before = bed.read("windows/Torvane.ini");
        f.arrange(bed, fs);

        const IoResult saved = LocationsFile::save(session);
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.reason.find(f.namedFile), std::string::npos) << saved.reason;
        EXPECT_EQ(bed.read("windows/Torvane.ini"), before);
        EXPECT_EQ(bed.fs.listFiles(bed.path("windows"), ".*", /*withHidden=*/true),
                  std::vector<std::string>{});

        // At exit the same failure comes as a message, and the exit still ends in AppFolder.
        bed.ui.expectMessage();
        Startup::exit(session, {});
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_NE(bed.ui.boxes[0].text.find(f.namedFile), std::string::npos);
        EXPECT_FALSE(bed.ui.boxes[0].caption.empty());
        EXPECT_EQ(bed.read("windows/Torvane.ini"), before);
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    }
}

// Several Vantrels registering at once: every save says what happened, and Torvane.ini is
// always whole, before or after the registration, with no temporary left behind.
// Torvane.ini, itself writable, in a folder that takes no new file: the report names the
// folder, and Torvane.ini stays as it was.
TEST(PlugInRegistration, AFolderThatTakesNoNewFileIsNamed) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    const std::string before = bed.read("windows/Torvane.ini");
    // Only the folder loses its write bits; Torvane.ini itself stays writable.
    ASSERT_EQ(::chmod(bed.path("windows").c_str(), 0555), 0);
    IoResult saved;
    {
        // The save runs only while this guard is active, and the guard ends with the block, before
        // the checks.
        PermissionBitsHonoured honoured;
        ASSERT_TRUE(honoured.active());
        saved = LocationsFile::save(*bed.session);
    }
    // The reason gives the overall failure first and then, after a CR, the folder with the
    // system's text for EACCES.
    EXPECT_EQ(saved.reason,
              "Vantrel could not register itself as a plug-in of Harrowgate; " +
                  bed.session->torvaneIniPath() + " was left as it was.\r" + bed.path("windows") +
                  ": Vantrel cannot make a new file in this folder (" + std::strerror(EACCES) +
                  "), and it writes the new Torvane.ini there before it replaces "
                  "the old one");
    EXPECT_EQ(bed.read("windows/Torvane.ini"), before);
}

TEST(PlugInRegistration, SavesOfSeveralProcessesAtOnceKeepTorvaneIniWhole) {
    TestBed bed;
    // Grown past 512 KiB, so a reader running beside the writers has many chances to meet a write
    // that is still under way.
    std::string before = "[Harrowgate]\r\nDUKE3DDIR=" + bed.path("game") + "\r\n";
    for (int i = 0; before.size() < 512 * 1024; ++i)
        before += "FAVORITE" + std::to_string(i) + "=SOME MAP OF THE USER.MAP\r\n";
    bed.write("windows/Torvane.ini", before);
    // The one content that a finished registration may leave.
    const std::string after = LocationsFile::registerPlugIn(before, bed.path("app")).bytes;

    std::vector<pid_t> children;
    for (int c = 0; c < 4; ++c) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child saves as another instance on the same bed; its callback ends the child
            // with status 2.
            OtherInstance other(bed, [](const std::string&) { ::_exit(2); });
            setFolders(bed, other.session);
            int failures = 0;
            // Twenty-five saves per child; the child exits with 0 only if every save reported
            // success.
            for (int save = 0; save < 25; ++save)
                if (!LocationsFile::save(other.session)) ++failures;
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    // Read while they write: each read finds one whole version.
    std::size_t running = children.size();
    // The parent reads while any child runs, and every read must find a whole file, either the old
    // one or the registered one.
    while (running > 0) {
        std::string bytes;
        ASSERT_TRUE(bed.fs.readFile(bed.path("windows/Torvane.ini"), bytes));
        ASSERT_TRUE(bytes == before || bytes == after)
            << "a Torvane.ini of " << bytes.size() << " bytes";
        running = 0;
        for (pid_t& child : children) {
            int status = 0;
            // WNOHANG lets the reads go on while children run; a reaped child is set to 0 so it is
            // not waited for again.
            if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "a save failed or was said to fail";
                child = 0;
            }
            if (child > 0) ++running;
        }
    }
    // Once all children have ended, the registration has happened exactly once.
    EXPECT_EQ(bed.read("windows/Torvane.ini"), after);
    EXPECT_EQ(bed.fs.listFiles(bed.path("windows"), ".*", /*withHidden=*/true),
              std::vector<std::string>{});
}

// Harrowgate's own Torvane.ini, reached through a link in the Windows folder: the start
// reads the game folder through it and the exit registers the plug-in in that file; the
// link stays a link and no temporary is left in either folder.
TEST(PlugInRegistration, ATorvaneIniThatIsALinkGetsThePlugInInTheFileItLeadsTo) {
    TestBed bed;
    ASSERT_EQ(::mkdir(bed.path("harrowgate").c_str(), 0777), 0);
    const std::string own = bed.path("harrowgate/TORVANE.INI");
    // The real file moves to another folder under a name in capitals, and a relative link takes
    // its place.
    ASSERT_EQ(::rename(bed.path("windows/Torvane.ini").c_str(), own.c_str()), 0);
    ASSERT_EQ(::symlink("../harrowgate/TORVANE.INI", bed.path("windows/Torvane.ini").c_str()), 0);
    const std::string before = bed.read("harrowgate/TORVANE.INI");

    ASSERT_TRUE(bed.start());
    // The game folder is read through the link.
    EXPECT_EQ(bed.session->gameFolder, bed.path("game"));
    Startup::exit(*bed.session, {});

    // No box means the exit's save succeeded.
    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_EQ(linkTarget(bed.path("windows/Torvane.ini")), "../harrowgate/TORVANE.INI");
    // The file at the end of the link holds exactly what one registration gives, and it has
    // changed.
    EXPECT_EQ(bed.read("harrowgate/TORVANE.INI"),
              LocationsFile::registerPlugIn(before, bed.path("app")).bytes);
    EXPECT_NE(bed.read("harrowgate/TORVANE.INI"), before);
    for (const char* folder : {"windows", "harrowgate"})
        EXPECT_EQ(bed.fs.listFiles(bed.path(folder), ".*", /*withHidden=*/true),
                  std::vector<std::string>{})
            << folder;
}

// Without Torvane.ini the save fails, names it and makes no new one, yet the locations file, which
// it writes first, is there.
TEST(PlugInRegistration, MissingTorvaneIniIsNotCreated) {
    TestBed bed;
    setFolders(bed, *bed.session);
    ::unlink(bed.path("windows/Torvane.ini").c_str());
    const IoResult saved = LocationsFile::save(*bed.session);
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.reason.find("Torvane.ini"), std::string::npos);
    EXPECT_FALSE(bed.fs.exists(bed.path("windows/Torvane.ini")));
    EXPECT_EQ(bed.fs.listFiles(bed.path("windows"), ".*", /*withHidden=*/true),
              std::vector<std::string>{});
    // The locations were written before Torvane.ini was touched.
    EXPECT_TRUE(bed.fs.fileExists(bed.path("app/Program Locations.VT")));
}

}  // namespace
}  // namespace vt::test
