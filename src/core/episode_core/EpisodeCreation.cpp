#include "episode_core/EpisodeCreation.h"

#include "maps_section/MapEntries.h"
#include "platform/BusyGuard.h"
#include "platform/Text.h"
#include "session/UserConChecks.h"
#include "session/UserConWriter.h"

namespace vt {

namespace {

void tell(Session& session, const std::string& text) {
    session.platform.ui.messageBox(text, session.pickMessageTitle());
}

}  // namespace

void EpisodeCreation::click(Session& session) {
    MapEntries::fillDefaults(session);
    confirmCreateEpisode(session);
}

void EpisodeCreation::confirmCreateEpisode(Session& session) {
    auto& ui = session.platform.ui;
    const Answer answer = ui.messageBox(
        "Creating an Episode replaces " + UserConChecks::shownPath(session) +
            " with the changes you have just made.  Also, keep in mind that some outside files "
            "may need to be added to Duke's folder.\r\rAre you sure you want to make these "
            "changes now?",
        "Creating Episode...", Buttons::YesNo, Answer::Yes);
    if (answer != Answer::Yes) return;
    BusyGuard hourglass(ui, Window::Application);
    createEpisode(session);
}

void EpisodeCreation::createEpisode(Session& session) {
    auto& fs = session.platform.fs;
    const std::string userCon = UserConChecks::path(session);
    if (!fs.fileExists(userCon)) {
        tell(session, "Could not find " + UserConChecks::shownPath(session) +
                          ", please make sure that this file exists, or that it's attributes are "
                          "not set to hidden, then try again.");
        return;
    }
    if (UserConChecks::refusedAsReadOnly(session)) return;

    const IoResult rewritten = UserConWriter::rewriteUserCon(session);
    if (!rewritten) {
        tell(session, rewritten.reason + "\r\rUSER.CON keeps its previous contents.");
        return;
    }

    const auto& staged = session.maps.mapHolder;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        const std::string name = staged[i];
        if (session.limitList.isDeLimited(name)) {
            tell(session, "Vantrel will not overwrite " + name +
                              ", because it is a DeLimited File.  Your Map Files will not be "
                              "copied until you either make changes to your DeLimited List, or "
                              "choose another file.");
            return;
        }
        const IoResult copied =
            fs.copyFile(joinPath(session.workFolder, name), joinPath(session.gameFolder, name));
        if (!copied) {
            tell(session, "Vantrel could not copy " + name + " into " + session.gameFolder + "\r" +
                              copied.reason +
                              "\r\rThe files staged after it have not been copied either.");
            return;
        }
    }

    tell(session, "Finished editing " + UserConChecks::shownPath(session) +
                      "!\r\rNOTE:  To restore these setting back to their originals, use the "
                      "RESTORE USER.CON option, CLEAN DUKE DIR removes all of the Map, Voc, Wav, "
                      "Mid, and Art files from Duke's Folder.");
}

}  // namespace vt
