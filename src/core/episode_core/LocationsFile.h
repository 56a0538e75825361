#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// "Program Locations.VT" in AppFolder, and the plug-in entry in Torvane.ini.
class LocationsFile {
public:
    static const char* const kFileName;  // "Program Locations.VT"

    // Reads the locations of "Program Locations.VT" when the file exists;
    // otherwise they keep their start-up values.
    static void load(Session& session);

    // Writes the locations, then registers the plug-in in
    // Torvane.ini (showing the "Reminder..." when all four places are taken). Shows
    // nothing on failure: the result says what went wrong, naming the file, and the
    // files are left whole (Torvane.ini keeps its old content).
    static IoResult save(Session& session);

    // The locations after reading a file's bytes over `locations`: each line whose start
    // equals a key, ignoring case, sets that key's location to the rest of the line.
    static ProgramLocations parse(const std::string& bytes, ProgramLocations locations);
    // The file's bytes; the DMR= and QUILLHAVEN= lines only when their path is set.
    static std::string serialize(const ProgramLocations& locations);

    // Torvane.ini with the tool's plug-in entry: the file's bytes unchanged, and the three
    // entry lines appended, in the file's own line end, at the place that the counting
    // rule finds.
    struct Registration {
        std::string bytes;
        bool placesFull = false;  // all places taken: the user must free one
    };
    static Registration registerPlugIn(const std::string& torvaneBytes,
                                       const std::string& appFolder);
};

}  // namespace vt
