#pragma once

#include "session/Session.h"

namespace vt {

// The two commands of the Stats section's buttons.
class StatsCommands {
public:
    // "Original Settings": every bar and both check boxes back to List1, the swearing
    // frequency 100 for the Plutonium Pack (GameVersion 4 and 5).
    static void originalSettings(Session& session);
    // "Randomize All": seeds the generator from the time of day, then gives every bar and
    // both check boxes a random value within the bar's range, 69 draws in a fixed order.
    static void randomizeAll(Session& session);
};

}  // namespace vt
