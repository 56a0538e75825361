#pragma once

#include <cstdint>
#include <string>

#include "session/Session.h"

namespace vt {

// What one scan of a map file found.
struct MapStarts {
    int count = 0;                 // player starts of the code asked for, 0 to 255
    bool moreThanCounted = false;  // a start beyond the 255th was met
    bool exitable = false;         // an exit sprite or exit sector was met
    bool complete = true;          // the bytes held every record that the counts announce
};

// Facts about a BUILD map of the game: its player starts and whether it has an exit.
class MapInfo {
public:
    // The most bytes a scan reads: the header, then 65535 records of each kind.
    static constexpr std::size_t kMaxScanBytes = 26 + (40 + 32 + 44) * std::size_t{65535};

    // Counts over the bytes of a map file the sprites of tile 1405 whose low
    // tag's first byte equals `code` (0 DukeMatch, 1 Co-Op), and the exits: a sprite of
    // tile 142 (the nuke button, any low tag), a sprite of tile 1 with low tag 65535, or a
    // sector whose low tag is 65535 or 65534. Bytes that end before the records their
    // counts announce give `complete` false.
    static MapStarts countMapStarts(const std::string& bytes, std::uint8_t code);

    // "Exitable?: YES" or "Exitable?: NO!".
    static std::string exitableText(bool exitable);

    // Map Info: the starts and the exit of the map on File1's selected line (`fileLine`,
    // -1 for none), in a message box named after the map. Reads the file and changes
    // nothing.
    static void showMapInfo(Session& session, int fileLine);
};

}  // namespace vt
