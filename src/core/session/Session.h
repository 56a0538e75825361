#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/GameVersion.h"
#include "model/HelpModule.h"
#include "model/LevelTable.h"
#include "model/MapSlots.h"
#include "model/ProgramLocations.h"
#include "model/ProtectedList.h"
#include "model/StatsValues.h"
#include "platform/Platform.h"

namespace vt {

// Everything the tool holds while it runs: the folders, the game, the level table, the
// Maps and Stats sections' state and the protected list, with the ports to the user
// and the machine. The windows show it; the commands change it.
struct Session {
    explicit Session(Platform& platform) : platform(platform), help(platform.help) {}

    Platform& platform;

    // Folders and the game.
    std::string programFolder;  // the folder of the program file (help file)
    std::string appFolder;      // AppFolder: the current folder at start-up
    std::string windowsFolder;  // WindowsFolder: "windir"
    std::string workFolder;     // WorkFolder: "temp" + "/VTTemp"
    std::string gameFolder;     // GameFolder: "DUKE3DDIR=" of Torvane.ini
    GameVersion gameVersion;    // GameVersion

    ProgramLocations locations;
    LevelTable levelTable;
    std::string messageTitle;  // MessageTitle
    std::string pendingTitle;  // PendingTitle, Windows-1252 bytes like every title
    HelpModule help;

    MapSlots maps;
    StatsValues stats;
    ProtectedList limitList;        // LimitList
    bool limitSaveEnabled = false;  // LimitSave "Save Changes..."

    std::vector<std::string> templateList;  // TemplateList: "*.template" in AppFolder
    // popTemplate: the template names of the Templates menu, entry 0 first. Filled at
    // start-up from TemplateList, then only grown by Save Template.
    std::vector<std::string> templateMenu;
    std::vector<int> list2;  // List2: the values of the last template opened

    // The slot limit: the level table's rows, at most 44.
    int slotLimit() const {
        const int rows = levelTable.rowCount();
        return rows < MapSlots::kSlotCount ? rows : MapSlots::kSlotCount;
    }

    // Harrowgate's Torvane.ini in the Windows folder: the game folder, the favourite maps
    // and the plug-in entry.
    std::string torvaneIniPath() const;

    // Draws a fresh caption into MessageTitle and returns it.
    const std::string& pickMessageTitle();
};

}  // namespace vt
