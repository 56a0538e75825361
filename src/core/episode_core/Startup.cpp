#include "episode_core/Startup.h"

#include "delimiter/DeLimiterFile.h"
#include "episode_core/GameDiscovery.h"
#include "episode_core/LocationsFile.h"
#include "maps_section/MapFolder.h"
#include "platform/Text.h"
#include "session/UserConWriter.h"
#include "stats_section/TemplateMenu.h"
#include "stats_section/Templates.h"

namespace vt {

bool Startup::startupCheck(Session& session) {
    if (session.platform.screen.widthTwips() == kRequiredScreenWidthTwips) return true;
    session.platform.ui.messageBox(
        "You'll need to fix the resolution to (800 by 600 pixels), and the font size to "
        "\"Small\" before loading this program.\r\rTIP:  Right click over your desktop area, "
        "choose \"Properties\" then select the \"Settings\" Tab.\r\rOr start Vantrel through "
        "scripts/screen-800x600, which runs it on an 800x600 screen of its own.",
        "Vantrel Resolution Requirements...");
    return false;
}

std::string Startup::workFolderFor(const std::string& temp, const std::string& windowsFolder) {
    const std::string folder = temp + "/VTTemp";
    if (toUpper(folder) == "/VTTEMP") return folderAsOnDisk(windowsFolder + "/Temp/VTTemp");
    return folderAsOnDisk(folder);
}

namespace {

// The work folder's name holds what is no folder of the tool's own: a link, wherever it
// points, or a file. That is somebody else's, and is neither used, emptied nor removed.
bool heldByAnother(FileSystem& fs, const std::string& folder) {
    return fs.isLink(folder) || (fs.exists(folder) && !fs.folderExists(folder));
}

// Says why the work folder cannot be used (`what` its name holds) and what to do (`remedy`,
// which ends the message); false, for the start-up to end.
bool refuseWorkFolder(Session& session, const std::string& what, const std::string& remedy) {
    session.platform.ui.messageBox("Vantrel can't use its work folder " + session.workFolder +
                                       ": " + what +
                                       ".\r\rVantrel empties its work folder when it ends, so it "
                                       "only uses a folder of its own. " +
                                       remedy + ", then start Vantrel again.",
                                   "Vantrel Work Folder...");
    return false;
}

bool refuseLinkOrFile(Session& session) {
    return refuseWorkFolder(session, "that name holds a link or a file, not a folder",
                            "Remove " + session.workFolder);
}

// The files of AppFolder that the tool keeps, which nothing writes through a link.
std::vector<std::string> toolFiles() {
    return {UserConWriter::kRestoreName, UserConWriter::kPlutoniumName, DeLimiterFile::kFileName,
            LocationsFile::kFileName, std::string("*") + Templates::kExtension};
}

}  // namespace

bool Startup::takeWorkFolder(Session& session) {
    auto& platform = session.platform;
    const std::string& folder = session.workFolder;
    if (heldByAnother(platform.fs, folder)) return refuseLinkOrFile(session);
    if (!platform.fs.exists(folder)) {
        const IoResult made = platform.fs.makeFolder(folder);
        if (!made) {
            platform.ui.messageBox("Vantrel could not make its work folder " + folder + "\r" +
                                       made.reason +
                                       "\r\rMaps and music can't be staged until it exists.",
                                   session.pickMessageTitle());
        }
    }
    std::string reason;
    switch (platform.fs.lockFolder(folder, reason)) {
        case FolderLock::Taken:
            return true;
        case FolderLock::HeldElsewhere:
            platform.ui.messageBox(
                "Vantrel is already running with its work folder " + folder +
                    ".\r\rOnly one Vantrel at a time can use that folder: switch to the one that "
                    "is running, or quit it before you start Vantrel again.",
                "Vantrel Already Running...");
            return false;
        case FolderLock::OwnedByAnother:
            // Left as it is: another user could reach what is staged there, or put a link
            // in place of a staged file.
            return refuseWorkFolder(
                session, "it belongs to another user",
                "Set temp to a folder of your own, or have " + folder + " removed");
        case FolderLock::Unavailable:
            break;
    }
    // A folder that cannot be locked (one that could not be made, say) is no reason to end:
    // staging reports its own failures. A link put in its place meanwhile is.
    return !heldByAnother(platform.fs, folder) || refuseLinkOrFile(session);
}

bool Startup::loadMainMenu(Session& session, std::uint32_t mainMenuWindow) {
    auto& platform = session.platform;
    session.help.initHelp(mainMenuWindow, session.programFolder);
    session.maps.nextSlot = 0;
    session.appFolder = platform.fs.currentFolder();
    platform.fs.setToolFiles(session.appFolder, toolFiles());
    session.locations.midiFolder = session.appFolder;
    session.locations.lastOpenedFolder = session.appFolder;
    session.windowsFolder = folderAsOnDisk(platform.env.get("windir"));
    session.workFolder = workFolderFor(platform.env.get("temp"), session.windowsFolder);
    if (!takeWorkFolder(session)) return false;

    TemplateMenu::fill(session);

    if (!GameDiscovery::readGameFolder(session)) return false;
    // A Vantrel killed while it replaced files may have left temporaries beside them, and on
    // a disk that cannot swap two names a file whose only copy waits under such a name:
    // settled quietly before any of them is read. Those of a Vantrel still running stay.
    for (const std::string& folder :
         {session.gameFolder, session.appFolder, parentFolder(session.torvaneIniPath())})
        platform.fs.cleanLeftovers(folder);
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
    // The work folder is the tool's own: hidden files go too, such as what a staging copy
    // cut short by a crash left behind. Nothing a link in it points to is touched.
    const IoResult removed = platform.fs.emptyAndRemoveFolder(session.workFolder);
    if (!removed)
        tell("Vantrel could not remove its work folder " + session.workFolder + "\r" +
             removed.reason);

    const IoResult saved = LocationsFile::save(session);
    if (!saved) tell(saved.reason);
    // The tool ends next: a start-up folder that is gone leaves the current folder as it is.
    static_cast<void>(platform.fs.setCurrentFolder(session.appFolder));
}

}  // namespace vt
