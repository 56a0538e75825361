#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace vt {

// The state of the Maps section: the 44 slots, the titles list NewMaps, the staged files
// MapHolder, the insert buttons, the check marks of the File menu and the map file list.
// The lines of NewMaps hold level titles and are Windows-1252
// bytes, as the titles are; map and file names are the file system's bytes.
// What only the window shows (its caption, the folder label, the selected lines) stays
// with the window.
class MapSlots {
public:
    static constexpr int kSlotCount = 44;

    // The slot's label: "E1L1:" to "E4L11:".
    static std::string label(int slot);

    std::array<std::string, kSlotCount> mapName;  // MapName(i); empty while the slot is empty
    // Slot i holds the map staged under its name (Add Map Entry, Insert Favorites); a slot
    // filled with its level's own map names the game's file, even where a staged file has
    // that name.
    std::array<bool, kSlotCount> holdsStaged{};
    std::vector<std::string> newMaps;    // NewMaps: one line per filled slot
    int nextSlot = 0;                    // NextSlot
    bool insertEnabled = true;           // DefaultAll, AddMap, SkipMap, LoadFavorites
    std::vector<std::string> mapHolder;  // MapHolder: names staged in WorkFolder
    bool promptRename = true;            // MnuPromptRename "Enable -Rename Title- Prompt"
    bool useMapName = false;             // mnuUseMapName "Use Map Name for Titles"

    // The file each staged map was copied from, by the name it is staged under.
    std::map<std::string, std::string> stagedFrom;

    // File1: the map folder and its "*.map" files in alphabetical order.
    std::string mapFolder;
    std::vector<std::string> mapFiles;

    // Fills slot `slot` with the map staged under `name`: the slot names it and MapHolder
    // gains it.
    void enterStaged(int slot, const std::string& name);
    // Fills slot `slot` with its level's own map `name`, which is the game's file.
    void enterDefault(int slot, const std::string& name);
    // Empties slot `slot`; the file staged for it stays in WorkFolder and MapHolder.
    void empty(int slot);

    // A map's file name: one that ends in ".map", ignoring case. MapHolder holds maps and
    // music tracks.
    static bool isMapName(const std::string& name);
    // Create Episode copies the staged file of this MapHolder name: a music track always, a
    // map only while a filled slot holds it.
    bool copiedByCreateEpisode(const std::string& name) const;

    // The first filled slot that holds a staged map named `name`, or -1.
    int slotHoldingStaged(const std::string& name) const;
    // The first filled slot other than `besides` that keeps its level's own map and names
    // it `name` ignoring case, or -1. The game takes a map of its folder before its own
    // of that name, so a staged map of that name would be played there too.
    int defaultSlotNamed(const std::string& name, int besides) const;

    // The file on a line of File1; empty for a line that is not listed (-1: none selected).
    std::string fileAt(int line) const;
};

}  // namespace vt
