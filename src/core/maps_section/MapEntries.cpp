/*
 * Fills and empties the Maps section's slots in order. NextSlot is the next slot to fill: every
 * insertion goes through advance, which moves it on and disables the insert buttons at the slot
 * limit, while undoLastEntry steps it back and enables them again. NewMaps gains one line per
 * filled slot and loses its last line on undo, so its length follows NextSlot. A chosen map is
 * checked and staged in WorkFolder before its slot is touched; default entries take the level
 * table's own map and title.
 */
#include "maps_section/MapEntries.h"

#include <algorithm>

#include "maps_section/TitlePrompt.h"
#include "platform/BusyGuard.h"
#include "platform/Text.h"
#include "platform/Windows1252.h"
#include "session/CopyFailure.h"

namespace vt {

void MapEntries::addMapEntry(Session& session, int fileLine) {
    auto& maps = session.maps;
    std::string file = maps.fileAt(fileLine);
    // An empty name, as with no selection, ends here just like disabled buttons or a full slot
    // list.
    if (!maps.insertEnabled || file.empty() || maps.nextSlot >= session.slotLimit()) return;
    auto& platform = session.platform;
    BusyGuard busy(platform.ui, Window::Maps);

    // Stage the map first: a map that cannot be staged is not entered at all, so the
    // slots, NewMaps and MapHolder stay as they were.
    if (!nameFitsLevelLine(session, joinPath(maps.mapFolder, file)) ||
        !stageMap(session, maps.mapFolder, file))
        return;

    const int i = maps.nextSlot;
    const auto row = static_cast<std::size_t>(i);
    // stageMap may have replaced `file` with the spelling of a case-insensitive match already
    // staged, so the slot records the name that exists in WorkFolder.
    maps.enterStaged(i, file);
    std::string proposal(session.levelTable.rows()[row].title);
    maps.newMaps.push_back(MapSlots::label(i) + " " + proposal);

    if (maps.useMapName) {
        // The file system's name becomes a title: a character of the set per character.
        const std::string name = Windows1252::fromUtf8(file);
        // Drops the last four characters, the extension: "E1L1.MAP" proposes "E1L1", and a name of
        // fewer than four characters proposes an empty title.
        proposal = Windows1252::toUpper(name.substr(0, name.size() < 4 ? 0 : name.size() - 4));
    }
    // Cleared so that, with the prompt off, no title left from an earlier rename reaches
    // applyRule.
    session.pendingTitle.clear();
    if (maps.promptRename) session.pendingTitle = TitlePrompt::ask(session, proposal);
    TitlePrompt::applyRule(session, i);
    advance(session);
}

bool MapEntries::nameFitsLevelLine(Session& session, const std::string& path) {
    // Only the file name part is checked; a blank is reported before a control character, and a
    // name with neither gives true without a message.
    const std::string name = fileNamePart(path);
    std::string problem;
    if (name.find(' ') != std::string::npos) {
        problem =
            "its file name holds a blank.  The game reads a level line of USER.CON word by "
            "word, so it would not find this map.\r\rRename the file without blanks";
    } else if (std::any_of(name.begin(), name.end(), [](char c) {
                   return Windows1252::isControl(static_cast<unsigned char>(c));
               })) {
        problem =
            "its file name holds a control character, such as a tab or a line break.  The "
            "game reads a level line of USER.CON word by word, and such a character would "
            "split the name or the line.\r\rRename the file without control characters";
    } else {
        return true;
    }
    session.platform.ui.messageBox(
        "Vantrel cannot add " + path + " to your episode: " + problem + ", then add it again.",
        session.pickMessageTitle());
    return false;
}

bool MapEntries::stageMap(Session& session, const std::string& folder, std::string& file) {
    auto& platform = session.platform;
    auto& maps = session.maps;
    const std::string source = joinPath(folder, file);
    const bool inWorkFolder = equalsIgnoreCase(folder, session.workFolder);
    // The first staged name equal to `file` ignoring case settles the outcome, because every
    // branch below returns or breaks.
    for (const std::string& staged : maps.mapHolder) {
        if (!equalsIgnoreCase(staged, file)) continue;
        if (staged == file && inWorkFolder) return true;  // the staged copy itself
        const auto from = maps.stagedFrom.find(staged);
        // The same file again: its staged copy is refreshed below.
        if (staged == file && from != maps.stagedFrom.end() && from->second == source) break;
        // Another source under this name, or a name differing only in case: identical bytes mean
        // the same map, so `file` takes the staged spelling and nothing is copied. A read that
        // fails counts as different.
        std::string sourceBytes, stagedBytes;
        if (platform.fs.readFile(source, sourceBytes) &&
            platform.fs.readFile(joinPath(session.workFolder, staged), stagedBytes) &&
            sourceBytes == stagedBytes) {
            file = staged;
            return true;
        }
        const std::string stagedSource =
            from != maps.stagedFrom.end() ? from->second : joinPath(session.workFolder, staged);
        platform.ui.messageBox(
            "Vantrel cannot add " + source + " to your episode: a different map, " + stagedSource +
                ", is already in it under the name " + staged +
                ".  The game folder, like the game, does not tell file names apart by case, so "
                "one map would replace the other there.\r\rRename one of the files, then add "
                "it again.",
            session.pickMessageTitle());
        return false;
    }
    // Reached after the loop or its break; a map already in WorkFolder needs no copy.
    if (inWorkFolder) return true;
    const IoResult copied = platform.fs.copyFile(source, joinPath(session.workFolder, file));
    if (copied) {
        // The source is recorded only after a copy succeeds, so adding the same file again takes
        // the break above and refreshes the copy.
        maps.stagedFrom[file] = source;
        return true;
    }
    platform.ui.messageBox(
        CopyFailure::text(source, CopyFailure::workFolder(session), copied.reason,
                          "The map was not added to your episode."),
        session.pickMessageTitle());
    return false;
}

void MapEntries::insertDefaultEntry(Session& session) {
    auto& maps = session.maps;
    if (maps.nextSlot >= session.slotLimit()) return;
    const int i = maps.nextSlot;
    const auto row = static_cast<std::size_t>(i);
    const LevelRow& level = session.levelTable.rows()[row];
    maps.enterDefault(i, std::string(level.map));
    maps.newMaps.push_back(MapSlots::label(i) + " " + std::string(level.title));
    advance(session);
}

void MapEntries::insertAllDefaults(Session& session) {
    BusyGuard busy(session.platform.ui, Window::Maps);
    fillDefaults(session);
}

void MapEntries::fillDefaults(Session& session) {
    const auto last = static_cast<std::size_t>(lastSlotToFill(session));
    // Stops once the last slot of the game version has a map name or the slot limit is reached; a
    // slot whose default map name is empty does not stop the fill.
    while (session.maps.mapName[last].empty() && session.maps.nextSlot < session.slotLimit())
        insertDefaultEntry(session);
}

void MapEntries::undoLastEntry(Session& session) {
    auto& maps = session.maps;
    if (maps.newMaps.empty() || maps.nextSlot <= 0) return;
    // Removing an entry always frees a slot, so the insert buttons come back on even after advance
    // disabled them.
    maps.insertEnabled = true;
    maps.nextSlot -= 1;
    maps.empty(maps.nextSlot);
    maps.newMaps.pop_back();
}

void MapEntries::undoAllEntries(Session& session) {
    BusyGuard busy(session.platform.ui, Window::Maps);
    // Every filled slot goes, also one whose default map name is empty.
    while (!session.maps.newMaps.empty() && session.maps.nextSlot > 0) undoLastEntry(session);
}

void MapEntries::togglePromptRename(Session& session) {
    session.maps.promptRename = !session.maps.promptRename;
}

void MapEntries::toggleUseMapName(Session& session) {
    session.maps.useMapName = !session.maps.useMapName;
}

int MapEntries::lastSlotToFill(const Session& session) {
    return session.gameVersion.isPlutonium() ? 43 : 32;
}

void MapEntries::advance(Session& session) {
    session.maps.nextSlot += 1;
    // Compared with >=, so the buttons go off on the very insertion that fills the last slot below
    // the limit.
    if (session.maps.nextSlot >= session.slotLimit()) session.maps.insertEnabled = false;
}

}  // namespace vt
