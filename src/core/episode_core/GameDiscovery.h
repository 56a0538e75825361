#pragma once

#include "session/Session.h"

namespace vt {

// Finds the game at start-up. Each step returns false when the tool cannot go on: the
// user has been told why, and the program ends.
class GameDiscovery {
public:
    // Sets GameFolder from the first "DUKE3DDIR=" line of Torvane.ini; a Torvane.ini that
    // is missing or cannot be read ends the tool.
    static bool readGameFolder(Session& session);
    // Sets GameVersion from the "SetupVersion" line of Duke3d.cfg.
    static bool readGameVersion(Session& session);
    // Appends a row to the level table per `definelevelname` line of USER.CON.
    static bool loadLevelTable(Session& session);

    // The game folder of Torvane.ini's bytes, with one "/" between names and none at the
    // end; empty when no line gives one.
    static std::string gameFolderOf(const std::string& torvaneBytes);
    // The version of Duke3d.cfg's bytes: 3, 4, 5, or 0 when no line matches.
    static int gameVersionOf(const std::string& configBytes);
};

}  // namespace vt
