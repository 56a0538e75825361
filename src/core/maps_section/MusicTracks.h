#pragma once

#include <cstdint>
#include <string>

#include "session/Session.h"

namespace vt {

// Replacing a level's music: a chosen MIDI file is staged in WorkFolder under the name
// the game plays for that level, and the name goes into MapHolder.
class MusicTracks {
public:
    static constexpr std::int64_t kMaxTrackBytes = 72000;

    // The game's music file for a slot (0 to 43), spelled as the game spells it.
    static std::string trackName(int slot);
    // The note about the level that shares the slot's track; empty when none does.
    static std::string sharedTrackNote(int slot);

    // "Add Music..." with NewMaps' `line` selected (-1 for none): tells the user when
    // there is no line or no selection, else runs the music-track command.
    static void addMusic(Session& session, int line);

    // The music-track command for the slot of the selected line: the open-file dialog in
    // MidiFolder, the size limit, the protected list, the copy into WorkFolder and the
    // confirmation. A copy that fails is reported with the reason and lists nothing, so the
    // level keeps the music it had. On every way out MidiFolder takes the folder that is
    // current then, and the current folder and the pointer return to what they were.
    static void chooseTrack(Session& session, int line);

private:
    static void stageChosenTrack(Session& session, int slot);
};

}  // namespace vt
