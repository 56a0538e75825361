#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// The title prompt and the rule that turns its answer into a level title, shared by
// Add Map Entry and the rename of a filled slot.
class TitlePrompt {
public:
    // The longest title the tool gives a level. The game reads a title up to the LF that
    // ends its line, the CR of a CR LF line counted with it, and refuses the whole USER.CON
    // when the count reaches 32: 30 characters fit with either line end.
    static constexpr std::size_t kMaxTitleLength = 30;

    // The input box for a proposal t: caption "Rename " + t, the prompt naming t and the
    // 30-character limit, t as the default text. "" on Cancel. Titles are Windows-1252
    // bytes, as USER.CON holds them: the proposal comes and the answer goes back in that
    // set, while the box shows and takes UTF-8; a typed character outside the set
    // becomes "?".
    static std::string ask(Session& session, const std::string& proposal);

    // The title rule for a slot: PendingTitle, or the level's current title when it is
    // empty, cut to its first 30 characters (untrimmed) and upper-cased, goes into
    // Container6 and the slot's line of NewMaps.
    static void applyRule(Session& session, int slot);

    // A title cut to the longest the tool gives a level (Windows-1252 bytes, one per
    // character).
    static std::string cut(std::string title);
};

}  // namespace vt
