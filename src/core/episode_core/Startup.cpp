#include "episode_core/Startup.h"

#include "delimiter/DeLimiterFile.h"
#include "episode_core/GameDiscovery.h"
#include "episode_core/LocationsFile.h"
#include "maps_section/MapFolder.h"
#include "platform/Text.h"
#include "stats_section/TemplateMenu.h"

namespace vt {

bool Startup::startupCheck(Session& session) {
    if (session.platform.screen.widthTwips() == kRequiredScreenWidthTwips) return true;
    session.platform.ui.messageBox(
        "You'll need to fix the resolution to (800 by 600 pixels), and the font size to "
        "\"Small\" before loading this program.\r\rTIP:  Right click over your desktop area, "
        "choose \"Properties\" then select the \"Settings\" Tab.",
        "Vantrel Resolution Requirements...");
    return false;
}

std::string Startup::workFolderFor(const std::string& temp, const std::string& windowsFolder) {
    const std::string folder = temp + "/VTTemp";
    if (toUpper(folder) == "/VTTEMP") return windowsFolder + "/Temp" + "/VTTemp";
    return folder;
}

bool Startup::takeWorkFolder(Session& session) {
    std::string reason;
    // A folder that cannot be locked (one that could not be made, say) is no reason to end:
    // staging reports its own failures.
    if (session.platform.fs.lockFolder(session.workFolder, reason) != FolderLock::HeldElsewhere)
        return true;
    session.platform.ui.messageBox(
        "Vantrel is already running with its work folder " + session.workFolder +
            ".\r\rOnly one Vantrel at a time can use that folder: switch to the one that is "
            "running, or quit it before you start Vantrel again.",
        "Vantrel Already Running...");
    return false;
}

bool Startup::loadMainMenu(Session& session, std::uint32_t mainMenuWindow) {
    auto& platform = session.platform;
    session.help.initHelp(mainMenuWindow, session.programFolder);
    session.maps.nextSlot = 0;
    session.appFolder = platform.fs.currentFolder();
    session.locations.midiFolder = session.appFolder;
    session.locations.lastOpenedFolder = session.appFolder;
    session.windowsFolder = platform.env.get("windir");
    session.workFolder = workFolderFor(platform.env.get("temp"), session.windowsFolder);

    if (!platform.fs.exists(session.workFolder)) {
        const IoResult made = platform.fs.makeFolder(session.workFolder);
        if (!made) {
            platform.ui.messageBox("Vantrel could not make its work folder " + session.workFolder +
                                       "\r" + made.reason +
                                       "\r\rMaps and music can't be staged until it exists.",
                                   session.pickMessageTitle());
        }
    }
    if (!takeWorkFolder(session)) return false;

    TemplateMenu::fill(session);

    if (!GameDiscovery::readGameFolder(session)) return false;
    if (!GameDiscovery::readGameVersion(session)) return false;
    session.stats.setGameValues(session.gameVersion);
    if (!GameDiscovery::loadLevelTable(session)) return false;

    LocationsFile::load(session);
    DeLimiterFile::load(session);

    MapFolder::showStartFolder(session);
    return true;
}

void Startup::exit(Session& session, const std::function<void()>& unloadWindows) {
    session.help.closeHelp();
    if (unloadWindows) unloadWindows();
    exitFiles(session, [&session](const std::string& problem) {
        session.platform.ui.messageBox(problem, session.pickMessageTitle());
    });
}

void Startup::exitFiles(Session& session, const std::function<void(const std::string&)>& tell) {
    auto& platform = session.platform;
    std::string problem;
    // The work folder is the tool's own: hidden files go too, such as what a staging
    // copy cut short by a crash left behind.
    if (!platform.fs.listFiles(session.workFolder, "*.*", /*withHidden=*/true).empty()) {
        const IoResult emptied =
            platform.fs.removeMatching(session.workFolder, "*.*", /*withHidden=*/true);
        if (!emptied) problem = emptied.reason;
    }
    if (problem.empty() && platform.fs.exists(session.workFolder)) {
        const IoResult removed = platform.fs.removeFolder(session.workFolder);
        if (!removed) problem = removed.reason;
    }
    if (!problem.empty())
        tell("Vantrel could not remove its work folder " + session.workFolder + "\r" + problem);

    const IoResult saved = LocationsFile::save(session);
    if (!saved) tell(saved.reason);
    // The tool ends next: a start-up folder that is gone leaves the current folder as it is.
    static_cast<void>(platform.fs.setCurrentFolder(session.appFolder));
}

}  // namespace vt
