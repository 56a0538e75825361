#pragma once

#include "episode_core/Session.h"

namespace vt {

// "Program Locations.VT" in AppFolder, and the plug-in entry in Torvane.ini.
class LocationsFile {
public:
    // LoadProgramLocations.
    static void load(Session& session);
    // SaveProgramLocations: writes the locations, then registers the plug-in.
    static void save(Session& session);
};

}  // namespace vt
