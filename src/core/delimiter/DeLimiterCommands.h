#pragma once

#include <functional>

#include "session/Session.h"

namespace vt {

// The commands of the DeLimiter window on LimitList.
class DeLimiterCommands {
public:
    static constexpr int kCollapsedHeight = 2600;
    static constexpr int kExpandedHeight = 4400;
    static constexpr int kSlideStep = 10;

    // "Add to List...": asks for a name and appends it unless it is listed already,
    // ignoring case. True when a name was appended: "Save Changes..." is enabled then
    // and takes the focus.
    static bool add(Session& session);

    // "Remove from List" with the list box's `selected` entry (-1 for none): removes that
    // entry, if any; either way "Save Changes..." is enabled and takes the focus.
    static void remove(Session& session, int selected);

    // "Save Changes...": writes Delimiter.VT and disables "Save Changes...". A failed
    // write is reported, and the list and the button stay as they were.
    static void save(Session& session);

    // ">>": slides the window's height, 10 twips per step, up to 4400 when it is below
    // 4400, otherwise down to 2600. `height` reports the height as it stands, `setHeight`
    // sets one step. Returns the number of steps.
    static int slide(const std::function<int()>& height, const std::function<void(int)>& setHeight);
};

}  // namespace vt
