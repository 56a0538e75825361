#include "episode_core/EpisodeCreation.h"

#include "maps_section/MapEntries.h"
#include "platform/BusyGuard.h"
#include "platform/Text.h"
#include "session/CopyFailure.h"
#include "session/UserConChecks.h"
#include "session/UserConWriter.h"

namespace vt {

namespace {

// The end of a message about an episode that failed part-way and could not be undone.
const char* const kSettledAtNextStart =
    "Vantrel could not give every file it had replaced its previous contents back.  The next "
    "time Vantrel starts, it finishes this episode or puts every one of those files back as "
    "it was.";

void tell(Session& session, const std::string& text) {
    session.platform.ui.messageBox(text, session.pickMessageTitle());
}

// The label of a slot without its colon: "E1L3".
std::string levelName(int slot) {
    std::string label = MapSlots::label(slot);
    label.pop_back();
    return label;
}

// A staged map that bears the name of the game's own map of another filled slot would be
// played there too, as the game takes a map in its folder first: said, and true.
bool refusedAsPlayedTwice(Session& session, const std::string& name) {
    const MapSlots& maps = session.maps;
    if (!MapSlots::isMapName(name)) return false;
    const int chosenFor = maps.slotHoldingStaged(name);
    const int playedAs = maps.defaultSlotNamed(name, chosenFor);
    if (chosenFor < 0 || playedAs < 0) return false;
    const std::string chosen = levelName(chosenFor);
    const std::string other = levelName(playedAs);
    tell(session, "Vantrel will not create this episode: your map " + name + ", chosen for " +
                      chosen + ", has the name of the game's own map of " + other + " (" +
                      maps.mapName[static_cast<std::size_t>(playedAs)] +
                      "), which that level keeps.  The game takes a map in its folder before "
                      "its own map of that name, so it would play your map as " +
                      other + " too.\r\rRename the file, or fill " + other +
                      " with it, then create the episode again.  Nothing has been written "
                      "or copied.");
    return true;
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
        const std::string link = UserConChecks::linkToNoFile(session, "try again");
        tell(session, !link.empty() ? link
                                    : "Could not find " + UserConChecks::shownPath(session) +
                                          ", please make sure that this file exists, or that "
                                          "it's attributes are not set to hidden, then try again.");
        return;
    }
    if (UserConChecks::refusedAsReadOnly(session)) return;

    // The staged files this episode brings into the game folder, in MapHolder order: every
    // music track, and each map that a filled slot still holds. A protected one stops the
    // command before anything is written, so the game folder stays as it was.
    std::vector<std::string> copies;
    for (const std::string& name : session.maps.mapHolder) {
        if (!session.maps.copiedByCreateEpisode(name)) continue;
        if (session.limitList.isDeLimited(name)) {
            tell(session, "Vantrel will not overwrite " + name +
                              ", because it is a DeLimited File.  Your Map Files will not be "
                              "copied until you either make changes to your DeLimited List, or "
                              "choose another file.");
            return;
        }
        copies.push_back(name);
    }
    for (const std::string& name : copies)
        if (refusedAsPlayedTwice(session, name)) return;

    // The staged files and the new USER.CON are replaced together, all or nothing: written
    // beside their targets, flushed to the disk at once, then put in place in MapHolder
    // order, USER.CON last, so that it never names a map that is not there yet. A staged
    // file goes in under the name USER.CON gives it, whatever the case of the file it
    // replaces; USER.CON keeps its own name.
    std::vector<FileReplacement> files;
    for (const std::string& name : copies)
        files.push_back(
            {joinPath(session.gameFolder, name), joinPath(session.workFolder, name), {}, true});
    FileReplacement userConFile;
    userConFile.target = userCon;
    const IoResult made = UserConWriter::newUserCon(session, userConFile.bytes);
    if (!made) {
        tell(session, made.reason + UserConChecks::kKeptNote);
        return;
    }
    files.push_back(userConFile);

    std::size_t failed = 0;
    SetLeft left = SetLeft::AsItWas;
    const IoResult result = fs.replaceFiles(files, failed, left);
    if (!result) {
        // Said only when it is so: a set that could not be put back whole is finished or
        // undone by the next start.
        const std::string outcome =
            left == SetLeft::AsItWas
                ? std::string("No staged file has been copied.") + UserConChecks::kKeptNote
                : std::string(kSettledAtNextStart);
        if (failed < copies.size())
            tell(session,
                 CopyFailure::text(copies[failed], session.gameFolder, result.reason, outcome));
        else
            tell(session, UserConWriter::writeFailure(session, result).reason + "\r\r" + outcome);
        return;
    }

    tell(session, "Finished editing " + UserConChecks::shownPath(session) +
                      "!\r\rNOTE:  To restore these setting back to their originals, use the "
                      "RESTORE USER.CON option, CLEAN DUKE DIR removes all of the Map, Voc, Wav, "
                      "Mid, and Art files from Duke's Folder.");
}

}  // namespace vt
