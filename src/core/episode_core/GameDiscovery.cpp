#include "episode_core/GameDiscovery.h"

#include <utility>

#include "platform/Text.h"
#include "session/UserConChecks.h"

namespace vt {

std::string GameDiscovery::gameFolderOf(const std::string& torvaneBytes) {
    static const std::string key = "DUKE3DDIR=";
    for (const auto& line : splitLines(torvaneBytes))
        if (startsWith(line, key)) return folderAsOnDisk(line.substr(key.size()));
    return {};
}

int GameDiscovery::gameVersionOf(const std::string& configBytes) {
    for (const auto& line : splitLines(configBytes)) {
        if (line == "SetupVersion = \"1.3D\"") return 3;
        if (line == "SetupVersion = \"1.4\"") return 4;
        if (line == "SetupVersion = \"1.5\"") return 5;
    }
    return 0;
}

bool GameDiscovery::readGameFolder(Session& session) {
    auto& fs = session.platform.fs;
    const std::string path = session.torvaneIniPath();
    // Hidden and system files count as missing; a folder or a device of that name is there
    // but cannot be read, which the read below says.
    const int attributes = fs.attributes(path);
    if (attributes < 0 || (attributes & (kHidden | kSystem)) != 0) {
        session.platform.ui.messageBox(
            "Vantrel uses the Torvane.ini file, if you have not installed Harrowgate then you "
            "will not be able to use this program.",
            session.pickMessageTitle());
        return false;
    }
    std::string bytes;
    if (const IoResult read = fs.readFile(path, bytes); !read) {
        session.platform.ui.messageBox(
            "Vantrel could not read Torvane.ini, where Harrowgate tells it the game's folder.\r" +
                read.reason,
            session.pickMessageTitle());
        return false;
    }
    session.gameFolder = gameFolderOf(bytes);
    return true;
}

bool GameDiscovery::readGameVersion(Session& session) {
    auto& fs = session.platform.fs;
    session.gameVersion = GameVersion();
    const std::string path = joinPath(session.gameFolder, "Duke3d.cfg");
    if (fs.fileExists(path)) {
        std::string bytes;
        if (fs.readFile(path, bytes)) session.gameVersion = GameVersion(gameVersionOf(bytes));
    }
    if (!session.gameVersion.known()) {
        session.platform.ui.messageBox(
            "Vantrel can not understand a line in your USER.CON file, the version number is "
            "not valid!",
            session.pickMessageTitle());
        return false;
    }
    return true;
}

bool GameDiscovery::loadLevelTable(Session& session) {
    auto& fs = session.platform.fs;
    const std::string path = UserConChecks::path(session);
    std::string bytes;
    // One read decides: a missing file, a folder or a device of that name, and a file that
    // cannot be read all fail it. (The name matched is "USER.CON" in any case, never a
    // hidden one.)
    if (!fs.readFile(path, bytes)) {
        // A link that leads to no file is said as such; a missing file keeps its message.
        const std::string link =
            UserConChecks::linkToNoFile(session, "try reloading Vantrel again");
        session.platform.ui.messageBox(
            !link.empty() ? link
                          : "Could Not find " + UserConChecks::shownPath(session) +
                                ", please make sure that this file exists, then try reloading "
                                "Vantrel again.",
            session.pickMessageTitle());
        return false;
    }
    session.levelTable.appendFromBytes(std::move(bytes));
    return true;
}

}  // namespace vt
