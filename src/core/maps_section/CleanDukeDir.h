#pragma once

#include "session/Session.h"

namespace vt {

// Clean Duke Dir: deletes the map, ART, VOC, WAV and MIDI files of the game folder, except
// the protected ones, then offers Restore user.con.
class CleanDukeDir {
public:
    // Asks first. Only the top level of GameFolder is touched; a file whose name is in the
    // protected list is never deleted, and a file that cannot be deleted (read-only, for
    // instance) stops the deletions with a message naming the kinds of files left.
    static void clean(Session& session);
};

}  // namespace vt
