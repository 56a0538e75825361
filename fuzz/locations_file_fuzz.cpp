// "Program Locations.VT", read from arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "episode_core/LocationsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const vt::ProgramLocations read = vt::LocationsFile::parse(bytes, vt::ProgramLocations{});
    // Whatever was read is written back and read again unchanged, as long as no value
    // holds a line end (a line never does).
    const vt::ProgramLocations again =
        vt::LocationsFile::parse(vt::LocationsFile::serialize(read), vt::ProgramLocations{});
    if (again.lastOpenedFolder != read.lastOpenedFolder || again.artFolder != read.artFolder ||
        again.midiFolder != read.midiFolder || again.dunmerePath != read.dunmerePath ||
        again.quillhavenPath != read.quillhavenPath)
        std::abort();
    return 0;
}
