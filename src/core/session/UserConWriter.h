#pragma once

#include <string>
#include <string_view>

#include "session/Session.h"

namespace vt {

// Regenerates USER.CON from the pristine copy: every line of the pristine copy gives one
// line, level lines rebuilt from the level table and the slots by position, the Stats
// section's defines given the values its boxes show.
class UserConWriter {
public:
    // The bytes of the new USER.CON for the pristine copy's bytes. A level line whose
    // position has no row, no slot or an empty slot is kept as the pristine copy has it.
    static std::string write(std::string_view pristine, const LevelTable& levels,
                             const MapSlots& maps, const StatsValues& stats);

    // The names of the pristine copies in AppFolder, for 1.3D and for the Plutonium Pack.
    static const char* const kRestoreName;    // "CONRestore.VT"
    static const char* const kPlutoniumName;  // "CONPlutonium.VT"
    // The pristine copy of the game version: AppFolder + "/CONRestore.VT" for 1.3D,
    // AppFolder + "/CONPlutonium.VT" for the Plutonium Pack.
    static std::string pristinePath(const Session& session);

    // The pristine copy's bytes; on failure the reason names the pristine copy.
    static IoResult readPristine(Session& session, std::string& bytes);
    // The new USER.CON's bytes, from the pristine copy of the game version; on failure the
    // reason names the pristine copy.
    static IoResult newUserCon(Session& session, std::string& bytes);
    // The failure of writing USER.CON, naming it as messages show it.
    static IoResult writeFailure(const Session& session, const IoResult& written);
};

}  // namespace vt
