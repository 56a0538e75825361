/*
 * Finds the NewMaps slot behind a selected line and leads the user to a rename of that slot's
 * title. openPopUp and renameTitle both call prepare, which loads PendingTitle from the level
 * table in upper case, before the prompt runs. renamePrompt then asks with that proposal and hands
 * the answer to TitlePrompt::applyRule for the slot. A slot beyond the level table's rows is
 * refused with a message instead of a prompt.
 */
#include "maps_section/LevelTitles.h"

#include "maps_section/TitlePrompt.h"
#include "platform/Windows1252.h"

namespace vt {

int LevelTitles::selectedSlot(const Session& session, int line) {
    return line >= 0 && line < static_cast<int>(session.maps.newMaps.size()) ? line : -1;
}

std::optional<std::string> LevelTitles::openPopUp(Session& session, bool rightButton, int line) {
    if (!rightButton || session.maps.newMaps.empty()) return std::nullopt;
    const int slot = selectedSlot(session, line);
    if (slot < 0) return std::nullopt;
    // prepare has set PendingTitle by now, so choosing this entry later proposes that title in
    // renamePrompt.
    return "Rename " + prepare(session, slot);
}

void LevelTitles::renamePrompt(Session& session, int line) {
    const int slot = selectedSlot(session, line);
    if (slot < 0) return;
    // A level table reloaded with fewer rows than NewMaps has lines leaves a slot without
    // a title of its own: there is nothing to rename, and USER.CON has no line for it.
    if (slot >= session.levelTable.rowCount()) {
        session.platform.ui.messageBox(MapSlots::label(slot) +
                                           " has no level line in USER.CON, so its title "
                                           "cannot be changed.",
                                       session.pickMessageTitle());
        return;
    }
    session.pendingTitle = TitlePrompt::ask(session, session.pendingTitle);
    TitlePrompt::applyRule(session, slot);
}

void LevelTitles::renameTitle(Session& session, int line) {
    auto& ui = session.platform.ui;
    if (session.maps.newMaps.empty()) {
        ui.messageBox(
            "You haven't added any maps to your Episode yet!  Use Add Map Entry, Insert Default "
            "Entry, Insert All Defaults, or Insert Favorites to add maps to your list  Make "
            "certain to highlight the map you wish to change then try again.",
            session.pickMessageTitle());
        return;
    }
    const int slot = selectedSlot(session, line);
    if (slot < 0) {
        ui.messageBox(
            "  Highlight any Title from the list below, and try again.  Or Try right clicking "
            "over the selected Title for a faster approach.",
            session.pickMessageTitle());
        return;
    }
    // renamePrompt proposes PendingTitle without setting it, so it must be loaded here first.
    prepare(session, slot);
    renamePrompt(session, line);
}

std::string LevelTitles::prepare(Session& session, int slot) {
    const auto row = static_cast<std::size_t>(slot);
    const auto& rows = session.levelTable.rows();
    // A row past the table gives an empty title; renamePrompt then refuses that slot with its
    // message.
    const std::string title = row < rows.size() ? std::string(rows[row].title) : std::string();
    session.pendingTitle = Windows1252::toUpper(title);
    return title;
}

}  // namespace vt
