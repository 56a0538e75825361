#pragma once

#include "episode_core/Session.h"

namespace vt {

// Filling and emptying the slots of the Maps section.
class MapEntries {
public:
    // InsertDefaultEntry: slot NextSlot gets its level's own map and its line in NewMaps;
    // nothing happens at the slot limit.
    static void insertDefaultEntry(Session& session);
    // The last slot that Insert All Defaults and Create Episode fill: 32 for 1.3D, 43 for
    // the Plutonium Pack.
    static int lastSlotToFill(const Session& session);
};

}  // namespace vt
