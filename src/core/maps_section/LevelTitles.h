#pragma once

#include <optional>
#include <string>

#include "session/Session.h"

namespace vt {

// Renaming the title of a filled slot: the pop-up of NewMaps, the "ReName Title..."
// button and the "Rename Title..." menu entry all lead to one rename prompt.
class LevelTitles {
public:
    // The slot of the selected line of NewMaps (`line`, -1 for none): the line's index
    // while NewMaps has that line, else -1.
    static int selectedSlot(const Session& session, int line);

    // The release of a mouse button over NewMaps with `line` selected. For the right
    // button with a line selected, PendingTitle becomes the slot's title in upper case
    // and the result is the pop-up's first entry, "Rename " + the title as stored: the
    // pop-up is to be shown. Otherwise nothing changes and there is no result.
    static std::optional<std::string> openPopUp(Session& session, bool rightButton, int line);

    // The rename prompt for the slot of the selected line (the pop-up's first entry). It
    // proposes PendingTitle, which the callers set; the answer goes through the title rule.
    static void renamePrompt(Session& session, int line);

    // "ReName Title..." and "Rename Title...": tells the user when there is no line or no
    // selection, else prepares as the right click does and runs the rename prompt.
    static void renameTitle(Session& session, int line);

private:
    // Sets PendingTitle from the slot's title and gives the title as stored.
    static std::string prepare(Session& session, int slot);
};

}  // namespace vt
