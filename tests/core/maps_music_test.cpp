/*
 * Tests the music step of the maps section. A fixed table gives each level slot the track file the
 * game plays for it. Choosing a .mid through the open-file dialog copies it into the work folder
 * under that track name, appends the name to mapHolder and reports the result in one message box.
 * Each test builds a fresh TestBed and scripts the UI answers before the call. It then checks the
 * dialogs, boxes, staged files, mapHolder, the remembered MIDI folder and the current folder.
 * Every refusal path shown (size limit, protected name, cancel, failed copy, full disk) leaves
 * mapHolder as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
#include "GameFixtures.h"
#include "PermissionBitsHonoured.h"
#include "TestBed.h"
#include "maps_section/MapEntries.h"
#include "maps_section/MusicTracks.h"
#include "platform/Text.h"

namespace vt::test {
namespace {

// Expected text of the refusal box when the chosen file is too large; RefusesAFileOverTheSizeLimit
// shows that a file of 72000 bytes is staged and one of 72001 bytes is refused.
const std::string kTooLarge =
    "You may not use MIDI files larger than 72,000 BYTES.  Duke Nukem will not play the music "
    "when it is this large.";

// A started bed with every slot filled by its default, and a folder music/ holding
// tune.mid of `bytes` bytes.
void prepare(TestBed& bed, std::size_t bytes = 1000) {
    // An ASSERT inside a void helper returns only from the helper, so the calling test runs on
    // after a failed start; the failure is still recorded.
    ASSERT_TRUE(bed.start());
    // Filling every slot gives addMusic map lines, so it does not stop at the "no Maps listed" box
    // that AddMusic.TellsWhenThereIsNoLineOrNoSelectionAndOpensNoDialog expects for an empty list.
    MapEntries::fillDefaults(*bed.session);
    ASSERT_TRUE(bed.fs.makeFolder(bed.path("music")));
    // The default of 1000 bytes is far below the size limit; MusicTrack tests compare staged files
    // against exactly std::string(1000, 'm').
    bed.write("music/tune.mid", std::string(bytes, 'm'));
}

// k must be 1 to 4, picking one of the four shared pairs; callers only pass a nonzero note number
// from their tables, since 0 means no note and would index before the array.
std::string note(int k) {
    const char* const pairs[] = {
        "E1L02 and E1L08 both share the DETHTOLL.MID", "E1L03 and E1L09 both share the STREETS.MID",
        "E1L04 and E1L10 both share the WATRWLD1.MID", "E1L05 and E1L11 both share the SNAKE1.MID"};
    // For example, note(1) is "NOTE:  " followed by the first pair and " Music Track.", with two
    // blanks after the colon.
    return std::string("NOTE:  ") + pairs[k - 1] + " Music Track.";
}

// Checks the whole slot table in order, from the first slot to the last, and that indices just
// outside it give empty strings.
TEST(TrackTable, EveryLevelHasTheGamesTrackAndSharedNote) {
    // E1L1 to E4L11: the file the game plays for the level and, for the four tracks that
    // two levels of episode one share, the note's number.
    const struct {
        const char* track;
        // Zero for a track that only one level uses; otherwise the argument for note().
        int note;
    } levels[] = {
        {"stalker.mid", 0}, {"dethtoll.mid", 1}, {"streets.mid", 2},  {"watrwld1.mid", 3},
        {"snake1.mid", 4},  {"thecall.mid", 0},  {"ahgeez.mid", 0},   {"dethtoll.mid", 1},
        {"streets.mid", 2}, {"watrwld1.mid", 3}, {"snake1.mid", 4},   {"futurmil.mid", 0},
        {"storm.mid", 0},   {"gutwrnch.mid", 0}, {"robocrep.mid", 0}, {"stalag.mid", 0},
        {"pizzed.mid", 0},  {"alienz.mid", 0},   {"xplasma.mid", 0},  {"alfredh.mid", 0},
        {"gloomy.mid", 0},  {"intents.mid", 0},  {"inhiding.mid", 0}, {"FATCMDR.mid", 0},
        {"NAMES.MID", 0},   {"subway.mid", 0},   {"invader.mid", 0},  {"gotham.mid", 0},
        {"233c.mid", 0},    {"lordofla.mid", 0}, {"urban.mid", 0},    {"spook.mid", 0},
        {"whomp.mid", 0},   {"missimp.mid", 0},  {"prepd.mid", 0},    {"bakedgds.mid", 0},
        {"cf.mid", 0},      {"lemchill.mid", 0}, {"pob.mid", 0},      {"warehaus.mid", 0},
        {"layers.mid", 0},  {"floghorn.mid", 0}, {"depart.mid", 0},   {"restrict.mid", 0},
    };
    // Ties the table length to the slot count at compile time, so a change in the number of slots
    // fails the build instead of reading past the table.
    static_assert(std::size(levels) == MapSlots::kSlotCount);
    for (int slot = 0; slot < MapSlots::kSlotCount; ++slot) {
        SCOPED_TRACE(MapSlots::label(slot));
        const auto& level = levels[slot];
        EXPECT_EQ(MusicTracks::trackName(slot), level.track);
        // A slot whose note number is 0 must give an empty note, not a default text.
        EXPECT_EQ(MusicTracks::sharedTrackNote(slot), level.note ? note(level.note) : "");
    }
    // -1 and kSlotCount are the nearest indices outside the range on either side; both must yield
    // empty strings rather than failing.
    for (const int outside : {-1, MapSlots::kSlotCount}) {
        EXPECT_EQ(MusicTracks::trackName(outside), "");
        EXPECT_EQ(MusicTracks::sharedTrackNote(outside), "");
    }
}

TEST(MusicTrack, StagesTheChosenFileUnderTheLevelsTrackName) {
    struct Case {
        int slot;
        std::string track;
        int note;  // 0 for none
    };
    // Covers both slots of each shared pair (1 and 7, 2 and 8, 3 and 9, 4 and 10), the names
    // spelled in capitals (FATCMDR.mid, NAMES.MID), a name starting with a digit, and the last
    // slot, 43.
    const Case cases[] = {
        {0, "stalker.mid", 0},  {1, "dethtoll.mid", 1},  {7, "dethtoll.mid", 1},
        {2, "streets.mid", 2},  {8, "streets.mid", 2},   {3, "watrwld1.mid", 3},
        {9, "watrwld1.mid", 3}, {4, "snake1.mid", 4},    {10, "snake1.mid", 4},
        {5, "thecall.mid", 0},  {23, "FATCMDR.mid", 0},  {24, "NAMES.MID", 0},
        {28, "233c.mid", 0},    {43, "restrict.mid", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // A fresh bed for each case, so staged files, boxes and dialogs from one slot do not carry
        // over to the next.
        TestBed bed;
        prepare(bed);
        Session& s = *bed.session;
        // Only the size is kept, so the check after the call proves exactly one name was appended.
        const auto held = s.maps.mapHolder.size();
        // The dialog is scripted to return tune.mid and one message box to be acknowledged; both
        // must be queued before addMusic runs.
        bed.ui.expectOpenFile(bed.path("music/tune.mid")).expectMessage();

        MusicTracks::addMusic(s, c.slot);

        ASSERT_EQ(bed.ui.dialogs.size(), 1u);
        // No MIDI folder is remembered yet, so the dialog opens in the app folder. The cancel test
        // shows that a remembered folder is used instead.
        EXPECT_EQ(bed.ui.dialogs[0].initialFolder, bed.path("app"));
        EXPECT_EQ(bed.ui.dialogs[0].fileName, "*.mid");
        EXPECT_EQ(bed.ui.dialogs[0].title, "Locate .mid file...");
        // The copy goes into temp/VTTemp under the track name as the table spells it, whatever the
        // chosen file was called.
        EXPECT_EQ(bed.read("temp/VTTemp/" + c.track), std::string(1000, 'm'));
        ASSERT_EQ(s.maps.mapHolder.size(), held + 1);
        EXPECT_EQ(s.maps.mapHolder.back(), c.track);  // spelled as the game spells it
        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        // The box names the chosen file and the target in capitals; for a shared slot, the note
        // follows after two carriage returns.
        std::string text = "When you CREATE your Episode, TUNE.MID will be copied into your " +
                           bed.path("game") + " Folder, and saved as " + toUpper(c.track) + ".";
        if (c.note) text += "\r\r" + note(c.note);
        EXPECT_EQ(bed.ui.boxes[0].text, text);
        EXPECT_EQ(bed.ui.boxes[0].caption, "Finished Copying Music Track...");
        // The chosen file's folder is remembered for the next dialog, while the process's current
        // folder is back at the app folder.
        EXPECT_EQ(s.locations.midiFolder, bed.path("music"));
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        // The Maps window must not be left busy after a successful staging.
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
    }
}

// The dialog returns a name with small accented letters, and the box must show them as their
// capitals; the copy still goes under the slot's track name.
TEST(MusicTrack, TheChosenNameIsShownInTheCapitalsOfTheGamesSet) {
    TestBed bed;
    prepare(bed);
    const std::string chosen = "F\u00eate Theme \u00ff\u0153.mid";
    bed.write("music/" + chosen, "tune");
    bed.ui.expectOpenFile(bed.path("music/" + chosen)).expectMessage();

    MusicTracks::addMusic(*bed.session, 0);

    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text,
              "When you CREATE your Episode, F\u00caTE THEME \u0178\u0152.MID "
              "will be copied into your " +
                  bed.path("game") + " Folder, and saved as STALKER.MID.");
    EXPECT_EQ(bed.read("temp/VTTemp/stalker.mid"), "tune");
}

// Boundary pair: the size limit accepts exactly 72000 bytes and refuses one byte more.
TEST(MusicTrack, RefusesAFileOverTheSizeLimit) {
    struct Case {
        std::size_t bytes;
        bool staged;
    };
    for (const Case c : {Case{72000, true}, Case{72001, false}}) {
        SCOPED_TRACE(c.bytes);
        TestBed bed;
        prepare(bed, c.bytes);
        Session& s = *bed.session;
        const auto held = s.maps.mapHolder;
        bed.ui.expectOpenFile(bed.path("music/tune.mid")).expectMessage();

        MusicTracks::chooseTrack(s, 0);

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.fs.fileExists(bed.path("temp/VTTemp/stalker.mid")), c.staged);
        // For the accepted size, only the single box and the staged file are checked; the rest of
        // the loop checks the refusal.
        if (c.staged) continue;
        EXPECT_EQ(bed.ui.boxes[0].text, kTooLarge);
        EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
        // A refused file lists nothing: mapHolder is compared whole, not just by size.
        EXPECT_EQ(s.maps.mapHolder, held);
        // The chosen file's folder is remembered all the same.
        EXPECT_EQ(s.locations.midiFolder, bed.path("music"));
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    }
}

TEST(MusicTrack, AProtectedTrackNameIsNotStaged) {
    // Slots 1 and 7 share dethtoll.mid, so both must be stopped by the same protected entry.
    for (const int slot : {1, 7}) {
        SCOPED_TRACE(slot);
        TestBed bed;
        prepare(bed);
        Session& s = *bed.session;
        // The list spells the protected name in mixed case, so the match ignores case; the box
        // names the track in the table's lower-case spelling.
        s.limitList.entries = {"other.mid", "DethToll.MID"};
        const auto held = s.maps.mapHolder;
        bed.ui.expectOpenFile(bed.path("music/tune.mid")).expectMessage();

        MusicTracks::chooseTrack(s, slot);

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text,
                  "Vantrel will not overwrite dethtoll.mid,  because it is a DeLimited File!");
        EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
        EXPECT_FALSE(bed.fs.fileExists(bed.path("temp/VTTemp/dethtoll.mid")));
        EXPECT_EQ(s.maps.mapHolder, held);
        EXPECT_EQ(s.locations.midiFolder, bed.path("music"));
    }
}

// On cancel, nothing is staged or listed, and the remembered MIDI folder is replaced by the folder
// current when the step began.
TEST(MusicTrack, CancelStagesNothingAndKeepsTheFolderCurrentAtTheStart) {
    TestBed bed;
    prepare(bed);
    Session& s = *bed.session;
    // A remembered folder is set so the dialog can be seen to open there rather than in the app
    // folder.
    s.locations.midiFolder = bed.path("music");
    const auto held = s.maps.mapHolder;
    bed.ui.expectOpenFileCancel();

    MusicTracks::addMusic(s, 3);

    EXPECT_TRUE(bed.ui.boxes.empty());
    EXPECT_EQ(bed.ui.dialogs[0].initialFolder, bed.path("music"));
    EXPECT_EQ(s.maps.mapHolder, held);
    EXPECT_TRUE(bed.fs.listFiles(bed.path("temp/VTTemp"), "*.mid").empty());
    // After cancel, midiFolder becomes the app folder, the folder current at the start, not the
    // music folder it held before.
    EXPECT_EQ(s.locations.midiFolder, bed.path("app"));  // the folder current at the start
    EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
    // The first busy change marks the Maps window busy, and it must be cleared again by the end,
    // even on cancel.
    ASSERT_FALSE(bed.ui.busyChanges.empty());
    EXPECT_EQ(bed.ui.busyChanges.front(), std::make_pair(Window::Maps, true));
    EXPECT_FALSE(bed.ui.busy(Window::Maps));
}

// Builds the expected failure text: the full source path, the full work-folder path, then the
// reason. Each reason begins with a path relative to the bed, which is why it also goes through
// bed.path.
std::string notStaged(const TestBed& bed, const std::string& source, const std::string& workFolder,
                      const std::string& reason) {
    return "Vantrel could not copy " + bed.path(source) + " into its work folder " +
           bed.path(workFolder) + "\r" + bed.path(reason) + "\r\rThe level keeps the music it had.";
}

// A copy that the real file layer refuses is said, naming the file, the work folder and
// the reason, and lists nothing. A folder without a write bit refuses also as root here,
// since the test holds itself to the permission bits.
TEST(MusicTrack, AFailedCopyIsSaidAndListsNothing) {
    // SourceGone chooses a file that was never written, NoWorkFolder points the session at a
    // folder that does not exist, and ReadOnlyWorkFolder takes the write bits off temp/VTTemp.
    enum class Refusal { SourceGone, NoWorkFolder, ReadOnlyWorkFolder };
    struct Case {
        const char* what;
        Refusal refusal;
        std::string reason;  // after the path of the bed's folder
    };
    // The reasons use std::strerror, so the expected text follows the platform's own wording for
    // ENOENT and EACCES.
    const Case cases[] = {
        {"file gone", Refusal::SourceGone, std::string("music/gone.mid: ") + std::strerror(ENOENT)},
        {"no work folder", Refusal::NoWorkFolder,
         std::string("temp/Gone/stalker.mid: ") + std::strerror(ENOENT)},
        {"read-only work folder", Refusal::ReadOnlyWorkFolder,
         std::string("temp/VTTemp: Vantrel cannot make a new file in this folder (") +
             std::strerror(EACCES) +
             "), and it writes the new stalker.mid there before it replaces the old one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestBed bed;
        prepare(bed);
        Session& s = *bed.session;
        const std::string workFolder =
            c.refusal == Refusal::NoWorkFolder ? "temp/Gone" : "temp/VTTemp";
        s.workFolder = bed.path(workFolder);
        if (c.refusal == Refusal::ReadOnlyWorkFolder) {
            // 0555 leaves read and search bits but no write bit; the loop restores 0755 at its end
            // so the bed's folder can be removed.
            ASSERT_EQ(::chmod(bed.path("temp/VTTemp").c_str(), 0555), 0);
        }
        const auto held = s.maps.mapHolder;
        const std::string chosen =
            c.refusal == Refusal::SourceGone ? "music/gone.mid" : "music/tune.mid";
        {
            // The guard lives only for the dialog and the call, and ASSERT active() stops the case
            // rather than letting the read-only folder pass unnoticed.
            PermissionBitsHonoured honoured;
            ASSERT_TRUE(honoured.active());
            bed.ui.expectOpenFile(bed.path(chosen)).expectMessage();
            MusicTracks::chooseTrack(s, 0);
        }

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, notStaged(bed, chosen, workFolder, c.reason));
        EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
        EXPECT_EQ(s.maps.mapHolder, held);
        // Nothing at all may be left in the work folder, so a failed copy leaves no partial file
        // behind.
        EXPECT_TRUE(bed.fs.listFiles(bed.path("temp/VTTemp"), "*", true).empty());
        EXPECT_EQ(s.locations.midiFolder, bed.path("music"));
        EXPECT_EQ(bed.fs.currentFolder(), bed.path("app"));
        EXPECT_FALSE(bed.ui.busy(Window::Maps));
        ::chmod(bed.path("temp/VTTemp").c_str(), 0755);
    }
}

// The real file layer out of room: in a child process whose files may not grow past
// 16 KB, new music for a level that has staged music already cannot be staged. The user
// is told so, and the level keeps the track staged before, so Create Episode copies that.
TEST(MusicTrack, AFullWorkFolderIsSaidAndTheLevelKeepsItsMusic) {
    TestBed bed;
    prepare(bed);
    Session& s = *bed.session;
    bed.ui.expectOpenFile(bed.path("music/tune.mid")).expectMessage();
    // The first staging, outside the child, puts the 1000-byte tune.mid in place as dethtoll.mid
    // for slot 1.
    MusicTracks::chooseTrack(s, 1);
    // Captured after the first staging, so any change in the child means the failed second copy
    // was listed.
    const auto held = s.maps.mapHolder;
    // 60000 bytes is under the 72000-byte music limit, so only the 16 KB file size limit in the
    // child can stop it.
    bed.write("music/long.mid", std::string(60000, 'L'));

    // The child's changes to bed and s do not reach this process, so the lambda packs the second
    // box's text and a "listed" flag into the one string it returns.
    const std::string told = inChildWithFileSizeLimit(16 * 1024, [&] {
        bed.ui.expectOpenFile(bed.path("music/long.mid")).expectMessage();
        MusicTracks::chooseTrack(s, 1);
        // boxes[0] is the first staging's message, so the failure, if said, is the second box.
        std::string text = bed.ui.boxes.size() == 2 ? bed.ui.boxes[1].text : "no message";
        if (s.maps.mapHolder != held) text += "\rlisted";
        return text;
    });

    EXPECT_EQ(told, notStaged(bed, "music/long.mid", "temp/VTTemp",
                              std::string("temp/VTTemp/dethtoll.mid: ") + std::strerror(EFBIG)));
    // The earlier staged file still holds its 1000 bytes, so the failed replacement did not
    // destroy it.
    EXPECT_EQ(bed.read("temp/VTTemp/dethtoll.mid"), std::string(1000, 'm'));
}

// Slots 1 and 7 share dethtoll.mid: the second choice overwrites the staged file, and mapHolder
// keeps both entries, duplicates included.
TEST(MusicTrack, AgainForTheSharedSlotReplacesTheStagedFileAndListsItAgain) {
    TestBed bed;
    prepare(bed);
    Session& s = *bed.session;
    bed.write("music/other.mid", "second");
    const auto held = s.maps.mapHolder.size();
    bed.ui.expectOpenFile(bed.path("music/tune.mid")).expectMessage();
    MusicTracks::chooseTrack(s, 1);
    bed.ui.expectOpenFile(bed.path("music/other.mid")).expectMessage();
    MusicTracks::chooseTrack(s, 7);

    EXPECT_EQ(bed.read("temp/VTTemp/dethtoll.mid"), "second");
    ASSERT_EQ(s.maps.mapHolder.size(), held + 2);
    EXPECT_EQ(s.maps.mapHolder[held], "dethtoll.mid");
    EXPECT_EQ(s.maps.mapHolder[held + 1], "dethtoll.mid");
}

// Selection -1 means no line is highlighted. With no lines at all, the first text is shown; with
// lines but no selection, the second. Neither case opens a dialog.
TEST(AddMusic, TellsWhenThereIsNoLineOrNoSelectionAndOpensNoDialog) {
    struct Case {
        const char* name;
        bool filled;
        std::string text;
    };
    const Case cases[] = {
        {"no line", false,
         "You don't have any Maps listed, to add music to.  If you don't have any maps, then you "
         "can fill the list with Defaults."},
        {"no selection", true,
         "Which Map do you want to add music for?  Highlight a Map Title, then try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBed bed;
        ASSERT_TRUE(bed.start());
        Session& s = *bed.session;
        // One default entry gives the list a line but leaves it unselected.
        if (c.filled) MapEntries::insertDefaultEntry(s);
        // Each message draws a fresh caption from the random source, so the draw count must rise.
        const int draws = bed.random.drawCount;
        bed.ui.expectMessage();

        MusicTracks::addMusic(s, -1);

        ASSERT_EQ(bed.ui.boxes.size(), 1u);
        EXPECT_EQ(bed.ui.boxes[0].text, c.text);
        EXPECT_EQ(bed.ui.boxes[0].caption, s.messageTitle);
        EXPECT_GT(bed.random.drawCount, draws);
        EXPECT_TRUE(bed.ui.dialogs.empty());
        EXPECT_TRUE(s.maps.mapHolder.empty());
    }
}

}  // namespace
}  // namespace vt::test
