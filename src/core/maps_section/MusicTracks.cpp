/*
 * Maps each of the 44 slots to the MIDI file name the game plays for that level, and stages a file
 * the user chooses under that name in WorkFolder. addMusic checks for a selected NewMaps line and
 * passes on to chooseTrack. chooseTrack holds the busy pointer and the current folder for the
 * whole command, runs stageChosenTrack, then saves the folder left current as MidiFolder.
 * stageChosenTrack refuses files over kMaxTrackBytes and DeLimited track names, copies the file,
 * and only then adds the track name to MapHolder.
 */
#include "maps_section/MusicTracks.h"

#include "maps_section/LevelTitles.h"
#include "platform/BusyGuard.h"
#include "platform/CurrentFolderGuard.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"
#include "session/CopyFailure.h"

namespace vt {

namespace {

// One slot's track: its file name and, for a shared track, a 1-based index into kSharedTrackNotes.
struct Track {
    const char* name;
    int note;  // 0, or the shared-track note
};

// The game's music for E1L1 to E4L11; four tracks of episode one serve two levels each.
constexpr Track kTrackTable[MapSlots::kSlotCount] = {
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

// Indexed by a track's note minus one, so note 1 picks the first line.
const char* const kSharedTrackNotes[] = {
    "NOTE:  E1L02 and E1L08 both share the DETHTOLL.MID Music Track.",
    "NOTE:  E1L03 and E1L09 both share the STREETS.MID Music Track.",
    "NOTE:  E1L04 and E1L10 both share the WATRWLD1.MID Music Track.",
    "NOTE:  E1L05 and E1L11 both share the SNAKE1.MID Music Track.",
};

bool validSlot(int slot) {
    return slot >= 0 && slot < MapSlots::kSlotCount;
}

}  // namespace

std::string MusicTracks::trackName(int slot) {
    // A slot out of range gives an empty name instead of reading past the table.
    return validSlot(slot) ? kTrackTable[slot].name : std::string();
}

std::string MusicTracks::sharedTrackNote(int slot) {
    if (!validSlot(slot) || kTrackTable[slot].note == 0) return {};
    // Slot 7 (E1L08) has note 1, so it gets kSharedTrackNotes[0], the same note as slot 1 (E1L02).
    return kSharedTrackNotes[kTrackTable[slot].note - 1];
}

void MusicTracks::addMusic(Session& session, int line) {
    auto& ui = session.platform.ui;
    if (session.maps.newMaps.empty()) {
        ui.messageBox(
            "You don't have any Maps listed, to add music to.  If you don't have any maps, then "
            "you can fill the list with Defaults.",
            session.pickMessageTitle());
        return;
    }
    // selectedSlot gives -1 for a line past NewMaps as well as for no selection.
    if (LevelTitles::selectedSlot(session, line) < 0) {
        ui.messageBox(
            "Which Map do you want to add music for?  Highlight a Map Title, then try again.",
            session.pickMessageTitle());
        return;
    }
    chooseTrack(session, line);
}

void MusicTracks::chooseTrack(Session& session, int line) {
    const int slot = LevelTitles::selectedSlot(session, line);
    // Keeps stageChosenTrack's table lookups within the 44 tracks.
    if (!validSlot(slot)) return;
    auto& platform = session.platform;
    BusyGuard busy(platform.ui, Window::Maps);
    CurrentFolderGuard keepFolder(platform.fs);
    stageChosenTrack(session, slot);
    // The folder of the chosen file, or the one current before a cancel, is where the
    // dialog opens next time.
    const std::string current = platform.fs.currentFolder();
    if (!current.empty()) session.locations.midiFolder = current;
}

void MusicTracks::stageChosenTrack(Session& session, int slot) {
    auto& platform = session.platform;
    OpenFileRequest request;
    request.initialFolder = session.locations.midiFolder;
    request.fileName = "*.mid";
    request.title = "Locate .mid file...";
    request.filter = "*.mid";
    const auto choice = chooseFile(platform, request);
    if (!choice) return;

    // A length that cannot be read (-1) passes: the copy below then tells why.
    const std::int64_t length = platform.fs.fileLength(choice->path);
    // Only a length above 72000 is refused; a file of exactly 72000 bytes passes.
    if (length > kMaxTrackBytes) {
        platform.ui.messageBox(
            "You may not use MIDI files larger than 72,000 BYTES.  Duke Nukem will not play the "
            "music when it is this large.",
            session.pickMessageTitle());
        return;
    }
    const std::string track = trackName(slot);
    // The check uses the name the copy would write, so a protected track file is never replaced.
    if (session.limitList.isDeLimited(track)) {
        platform.ui.messageBox(
            "Vantrel will not overwrite " + track + ",  because it is a DeLimited File!",
            session.pickMessageTitle());
        return;
    }
    const IoResult copied = platform.fs.copyFile(choice->path, joinPath(session.workFolder, track));
    if (!copied) {
        platform.ui.messageBox(
            CopyFailure::text(choice->path, CopyFailure::workFolder(session), copied.reason,
                              "The level keeps the music it had."),
            session.pickMessageTitle());
        return;
    }
    // Listed only after the copy succeeds, so a failed copy leaves MapHolder as it was.
    session.maps.mapHolder.push_back(track);

    std::string text = "When you CREATE your Episode, " +
                       Windows1252::toUpperUtf8(choice->fileTitle) + " will be copied into your " +
                       session.gameFolder + " Folder, and saved as " +
                       Windows1252::toUpperUtf8(track) + ".";
    const std::string note = sharedTrackNote(slot);
    // A shared track adds its note, because the other level plays the same file and gets the new
    // music too.
    if (!note.empty()) text += "\r\r" + note;
    platform.ui.messageBox(text, "Finished Copying Music Track...");
}

}  // namespace vt
