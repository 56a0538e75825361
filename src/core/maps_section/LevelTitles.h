#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// Renaming the title of a filled slot: the pop-up of NewMaps, the "ReName Title..."
// button and the "Rename Title..." menu entry all lead to one rename prompt.
class LevelTitles {
public:
    // The selected line of NewMaps, which is the index of its slot; -1 when no line is
    // selected.
    static int selectedSlot(const Session& session);

    // The release of a mouse button over NewMaps. For the right button with a line
    // selected, the pop-up's first entry becomes "Rename " + the slot's title as stored,
    // PendingTitle the title in upper case, and the result is true: the pop-up is to be
    // shown. Otherwise nothing changes and the result is false.
    static bool openPopUp(Session& session, bool rightButton);

    // The rename prompt for the selected slot (the pop-up's first entry). It proposes
    // PendingTitle, which the callers set; the answer goes through the title rule.
    static void renamePrompt(Session& session);

    // "ReName Title..." and "Rename Title...": tells the user when there is no line or no
    // selection, else prepares as the right click does and runs the rename prompt.
    static void renameTitle(Session& session);

private:
    static void prepare(Session& session, int slot);
};

}  // namespace vt
