#pragma once

#include <cstdint>
#include <string>

#include "session/Session.h"

namespace vt {

// Add ART Tiles: an ART file copied straight into the game folder under the tile file
// name of the number that its header gives.
class ArtTiles {
public:
    // "TILES0" + the number (at least two digits) + ".ART": 5 gives "TILES005.ART", 100
    // gives "TILES0100.ART".
    static std::string tileFileName(std::uint8_t number);

    // The command: the user picks a file, its byte at offset 9 names the tile file, and
    // it is copied into GameFolder unless that name is protected or the user declines to
    // replace a tile file of that name. A file that cannot be read or copied is reported
    // with the reason, and the game folder stays as it was. ArtFolder takes the folder
    // that is current at the end; the current folder is the one from before the command on
    // every way out.
    static void addArtTiles(Session& session);

private:
    static void chooseAndCopy(Session& session);
};

}  // namespace vt
