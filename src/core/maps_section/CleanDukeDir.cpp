#include "maps_section/CleanDukeDir.h"

#include "maps_section/RestoreUserCon.h"
#include "platform/Text.h"

namespace vt {

namespace {

struct Stage {
    const char* pattern;
    const char* remaining;  // the kinds of files not yet dealt with when the stage begins
};

constexpr Stage kStages[] = {
    {"*.map", "Maps, Arts, Vocs, Wavs, and Midi files"},
    {"*.art", "Arts, Vocs, Wavs, and Midi files"},
    {"*.voc", "Vocs, Wavs, and Midi files"},
    {"*.wav", "Wavs, and Midi files"},
    {"*.mid", "Midi files"},
};

// Deletes the unprotected files of every stage; on the first file that cannot be deleted,
// returns the text of the stage it belongs to. Empty when all went.
std::string deleteStages(Session& session) {
    auto& fs = session.platform.fs;
    const std::string& folder = session.gameFolder;
    for (const Stage& stage : kStages) {
        // Bare names of the folder's own files: nothing below or beside it is reached.
        for (const std::string& name : fs.listFiles(folder, stage.pattern)) {
            // Protected files stay where they are, so they never leave the game folder.
            if (session.limitList.isDeLimited(name)) continue;
            if (!fs.removeFile(joinPath(folder, name))) return stage.remaining;
        }
    }
    return {};
}

}  // namespace

void CleanDukeDir::clean(Session& session) {
    auto& ui = session.platform.ui;
    // Without a game folder the listing would fall back on the current folder.
    if (session.gameFolder.empty()) return;
    const std::string& shown = session.gameFolder;
    const Answer answer = ui.messageBox(
        "Are you sure you want to remove all MAPS, VOCS, WAVS, MIDS, and ART Files from " + shown +
            "?\r\rNOTE: Items listed in your Delimiter List will not be removed.",
        "Clean Duke Directory?", Buttons::YesNo, Answer::Yes);
    if (answer != Answer::Yes) return;

    const std::string failedStage = deleteStages(session);
    if (!failedStage.empty()) {
        ui.messageBox("Could not remove some of the files in " + shown +
                          ", please check to see that none of your " + failedStage +
                          " are set to Read Only before attempting to use this feature.",
                      session.pickMessageTitle());
        return;
    }
    RestoreUserCon::restore(session);
    ui.messageBox("Successfully removed all MAPS, VOCS, WAVS, MIDS, and ART Files from " + shown +
                      ", except for any DeLimited items that you may have selected out.",
                  "Files Successfully Removed...");
}

}  // namespace vt
