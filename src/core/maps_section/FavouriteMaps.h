#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// Insert Favorites: the favourite maps that Harrowgate lists in Torvane.ini fill the
// next free slots, each staged in WorkFolder and titled with its file name (its first 30
// characters).
class FavouriteMaps {
public:
    // A favourite line ends in ".MAP", ignoring case; the whole line, untrimmed, is the
    // map's path.
    static bool isFavouriteLine(const std::string& line);

    // Reads Torvane.ini in WindowsFolder to its end and inserts each favourite found
    // while NextSlot is below the slot limit. A missing map is asked for again (Retry)
    // or skipped (Cancel); a map that cannot be staged is reported and skipped.
    static void insertFavorites(Session& session);

private:
    // Asks until the map is found or the user gives up; true when it is there.
    static bool locate(Session& session, const std::string& path);
    // Stages the map and fills slot NextSlot with it; false when it could not be staged.
    static bool insert(Session& session, const std::string& path);
};

}  // namespace vt
