#include "session/UserConChecks.h"

#include "platform/Text.h"

namespace vt {

const char* const UserConChecks::kKeptNote = "\r\rUSER.CON keeps its previous contents.";

std::string UserConChecks::shownPath(const Session& session) {
    return joinPath(session.gameFolder, "USER.CON");
}

std::string UserConChecks::path(const Session& session) {
    // Asked for as the game spells it, so the usual file is found at once; another case of
    // the name is found by the file layer.
    return joinPath(session.gameFolder, "USER.CON");
}

std::string UserConChecks::linkToNoFile(Session& session, const std::string& retry) {
    const std::string reason = session.platform.fs.linkWithoutFile(path(session));
    if (reason.empty()) return {};
    return "Could not find " + shownPath(session) +
           ": the name is a link that leads to no file.\r" + reason +
           "\r\rMake the link lead to the game's USER.CON, then " + retry + ".";
}

bool UserConChecks::refusedAsReadOnly(Session& session) {
    const int attributes = session.platform.fs.attributes(path(session));
    if (attributes != kReadOnly && attributes != (kReadOnly | kArchive)) return false;
    session.platform.ui.messageBox(
        shownPath(session) +
            " is set to ReadOnly.  You will need to change the attributes for USER.CON to allow "
            "Vantrel to alter it's contents.",
        "Read Only Error!");
    return true;
}

}  // namespace vt
