#pragma once

#include <array>
#include <string>
#include <vector>

namespace vt {

// The state of the Maps section: the 44 slots, the titles list NewMaps, the staged files
// MapHolder, the insert buttons, the check marks of the File menu and the map file list.
class MapSlots {
public:
    static constexpr int kSlotCount = 44;

    // The slot's label: "E1L1:" to "E4L11:".
    static std::string label(int slot);

    std::array<std::string, kSlotCount> mapName;  // MapName(i); empty while the slot is empty
    std::vector<std::string> newMaps;             // NewMaps: one line per filled slot
    int selectedTitle = -1;                       // NewMaps' selected line; -1 for none
    std::string popLevelName = "Level Title...";  // PopMenu's first entry, set before each pop-up
    int nextSlot = 0;                             // NextSlot
    bool insertEnabled = true;                    // DefaultAll, AddMap, SkipMap, LoadFavorites
    std::vector<std::string> mapHolder;           // MapHolder: names staged in WorkFolder
    bool promptRename = true;                     // MnuPromptRename "Enable -Rename Title- Prompt"
    bool useMapName = false;                      // mnuUseMapName "Use Map Name for Titles"

    // File1: the map folder, its "*.map" files in alphabetical order and the selection.
    std::string mapFolder;
    std::vector<std::string> mapFiles;
    int selectedFile = -1;

    std::string caption = "Map Section...";          // the window's caption
    std::string curMapFolder = "Current Folder...";  // CurMapFolder

    // File1's selected file name; empty when no file is selected.
    std::string selectedFileName() const;
};

}  // namespace vt
