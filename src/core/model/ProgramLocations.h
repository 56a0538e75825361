#pragma once

#include <string>

namespace vt {

// The five locations remembered between runs in "Program Locations.VT".
struct ProgramLocations {
    std::string dunmerePath;       // DMR=
    std::string quillhavenPath;    // QUILLHAVEN=
    std::string lastOpenedFolder;  // LASTOPENED=
    std::string artFolder;         // ARTDIR=
    std::string midiFolder;        // MIDDIR=
};

}  // namespace vt
