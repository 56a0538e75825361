#pragma once

#include <string>

#include "session/Session.h"

namespace vt {

// What Create Episode and Restore user.con check and say about the game's USER.CON.
class UserConChecks {
public:
    // GameFolder, as it is on disk, followed by "/USER.CON": the messages name it so.
    static std::string shownPath(const Session& session);
    // The path of USER.CON in the game folder.
    static std::string path(const Session& session);
    // True, after the "Read Only Error!" box, when USER.CON's attribute value is exactly
    // read-only (1) or read-only and archive (33); every other value passes.
    static bool refusedAsReadOnly(Session& session);

    // When USER.CON's name is a link that leads to no file (round in a circle, to a folder
    // or to nothing), the message that says so, naming the link and where it leads, and asks
    // the user to make it lead to the file, then to `retry`; otherwise empty.
    static std::string linkToNoFile(Session& session, const std::string& retry);

    // The end of a message about a write of USER.CON that did not happen: an empty line
    // and "USER.CON keeps its previous contents."
    static const char* const kKeptNote;
};

}  // namespace vt
