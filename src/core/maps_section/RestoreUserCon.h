#pragma once

#include "session/Session.h"

namespace vt {

// Restore user.con: the pristine copy of the game version replaces GameFolder's USER.CON
// and the level table is read again from it; the filled slots keep their titles.
class RestoreUserCon {
public:
    // Asks first; refuses a read-only or protected USER.CON; every outcome but a No is
    // told to the user. A missing USER.CON is put in place from the pristine copy.
    static void restore(Session& session);
};

}  // namespace vt
