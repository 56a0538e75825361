#pragma once

#include "session/Session.h"

namespace vt {

// Filling and emptying the slots of the Maps section.
class MapEntries {
public:
    // Add Map Entry: the map on File1's selected line (`fileLine`, -1 for none) goes into
    // slot NextSlot, is staged in WorkFolder and gets its title. Nothing happens while the
    // insert buttons are disabled, with no selection, or at the slot limit.
    static void addMapEntry(Session& session, int fileLine);
    // Slot NextSlot gets its level's own map and its line in NewMaps;
    // nothing happens at the slot limit.
    static void insertDefaultEntry(Session& session);
    // Insert All Defaults: default entries until the last slot of the game version is
    // filled or the slot limit is reached.
    static void insertAllDefaults(Session& session);
    // The fill behind Insert All Defaults and Create Episode, without a pointer of its own.
    static void fillDefaults(Session& session);
    // Undo Last Entry: empties the last filled slot; its title and staged file stay.
    static void undoLastEntry(Session& session);
    // Undo All Entries: Undo Last Entry until no slot is filled.
    static void undoAllEntries(Session& session);

    // The check marks of "Enable -Rename Title- Prompt" and "Use Map Name for Titles".
    static void togglePromptRename(Session& session);
    static void toggleUseMapName(Session& session);

    // The last slot that Insert All Defaults and Create Episode fill: 32 for 1.3D, 43 for
    // the Plutonium Pack.
    static int lastSlotToFill(const Session& session);

    // True when the game can read the map's file name from a level line of USER.CON. The
    // game reads that line word by word, so a name that holds a blank cannot stand there,
    // nor one that holds a control character (a tab, or a line end that would break the
    // line): such a map is reported, naming `path`, and gives false. Checked before
    // anything is staged.
    static bool nameFitsLevelLine(Session& session, const std::string& path);

    // Stages a chosen map: copies it from its folder into WorkFolder, replacing a file of
    // that name, unless the folder is WorkFolder itself. The game folder, like the game,
    // does not tell names apart by case, so a map whose name matches a staged one ignoring
    // case is staged only when it is the same map: the same source file, or the same bytes
    // as the staged copy; `file` then takes the staged name. A different map of such a name
    // is refused with a message naming both. A refusal or a failed copy is reported and
    // gives false.
    static bool stageMap(Session& session, const std::string& folder, std::string& file);

    // NextSlot moves on after an insertion; the insert buttons are disabled once it
    // reaches the slot limit.
    static void advance(Session& session);
};

}  // namespace vt
