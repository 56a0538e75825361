#include "maps_section/RestoreUserCon.h"

#include <optional>
#include <utility>

#include "platform/BusyGuard.h"
#include "platform/Text.h"
#include "session/UserConChecks.h"
#include "session/UserConWriter.h"

namespace vt {

namespace {

std::string missingPristineText(const Session& session) {
    const std::string start =
        "Vantrel was unable to restore your User.con file settings.  Check to see that ";
    if (!session.gameVersion.isPlutonium())
        return start + session.appFolder +
               "/CONRestore.VT was not erased, or moved.  NOTE: You can replace this file if it "
               "is missing by renaming a known good backup of Duke's USER.CON to " +
               session.appFolder + "/CONRestore.VT";
    return start + session.appFolder +
           "/CONPlutonium.VT was not erased, or moved.  NOTE: You can replace this file if it is "
           "missing by renaming a known good backup of Plutonium Pack's USER.CON to "
           "CONPlutonium.VT";
}

// Puts the pristine copy in place of USER.CON, then reads the level table again from it.
// Gives what to tell the user when that fails, or nothing. A missing pristine copy keeps
// the message that asks for it; any other failure names the file and the reason.
std::string restoreFailure(Session& session) {
    auto& fs = session.platform.fs;
    if (!fs.exists(UserConWriter::pristinePath(session))) return missingPristineText(session);
    std::string pristine;
    if (const IoResult read = UserConWriter::readPristine(session, pristine); !read)
        return read.reason + UserConChecks::kKeptNote;
    const std::string userCon = UserConChecks::path(session);
    if (const IoResult written = fs.writeFileAtomic(userCon, pristine); !written)
        return UserConWriter::writeFailure(session, written).reason + UserConChecks::kKeptNote;
    // The filled slots keep the titles the user gave them, so that what the titles list
    // shows is what Create Episode writes; the empty slots take the restored titles.
    const LevelTable before = session.levelTable;
    session.levelTable.clear();
    std::string bytes;
    if (const IoResult reread = fs.readFile(userCon, bytes); !reread)
        return "Vantrel restored " + UserConChecks::shownPath(session) +
               ", but could not read it again\r" + reread.reason;
    session.levelTable.appendFromBytes(std::move(bytes));
    const auto filled = static_cast<std::size_t>(session.maps.nextSlot);
    for (std::size_t row = 0;
         row < filled && row < before.rows().size() && row < session.levelTable.rows().size();
         ++row)
        session.levelTable.setTitle(row, std::string(before.rows()[row].title));
    return {};
}

}  // namespace

void RestoreUserCon::restore(Session& session) {
    auto& ui = session.platform.ui;
    const std::string shown = UserConChecks::shownPath(session);
    if (UserConChecks::refusedAsReadOnly(session)) return;
    const Answer answer =
        ui.messageBox("Restoring user.con will overwrite " + shown +
                          "!  Are you sure you want to do this?\r\rNOTE:  Your work will not be "
                          "backed up by Vantrel.",
                      "Restoring user.con file...", Buttons::YesNo, Answer::Yes);
    if (answer != Answer::Yes) return;
    if (session.limitList.isDeLimited("user.con")) {
        ui.messageBox(
            "Vantrel will not overwrite any DeLimited Files.  You have selected to NOT remove the "
            "USER.CON file.  In order for Vantrel to make changes to your User.Con file, you will "
            "have to remove this item from the DeLimiter list.",
            session.pickMessageTitle());
        return;
    }

    std::optional<BusyGuard> busy(std::in_place, ui, Window::Maps);
    if (const std::string failure = restoreFailure(session); !failure.empty()) {
        ui.messageBox(failure, session.pickMessageTitle());
        return;
    }
    busy.reset();
    ui.messageBox("Successfully restored all changes made to your user.con file to their defaults.",
                  "User.con restored successfully...");
}

}  // namespace vt
