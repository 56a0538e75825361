/*
 * Ask converts titles between Windows-1252 bytes and the box's UTF-8; applyRule cuts and
 * upper-cases the pending title and writes it to the level table and to the slot's NewMaps line.
 */
#include "maps_section/TitlePrompt.h"

#include <utility>

#include "platform/Windows1252.h"

namespace vt {

std::string TitlePrompt::ask(Session& session, const std::string& proposal) {
    const std::string shown = Windows1252::toUtf8(proposal);
    return Windows1252::fromUtf8(session.platform.ui.inputBox(
        "Select a new Title for " + shown + ".  You may use up to " +
            std::to_string(kMaxTitleLength) + " characters, including spaces.",
        "Rename " + shown, shown));
}

void TitlePrompt::applyRule(Session& session, int slot) {
    // A negative slot becomes a huge size_t here, so it also fails the row check below.
    const auto row = static_cast<std::size_t>(slot);
    LevelTable& table = session.levelTable;
    if (row >= table.rows().size()) return;  // no level row for this slot
    std::string& pending = session.pendingTitle;
    if (pending.empty()) pending = std::string(table.rows()[row].title);
    // The cut text, not yet upper-cased, stays in pendingTitle.
    pending = cut(std::move(pending));
    std::string title = Windows1252::toUpper(pending);
    auto& newMaps = session.maps.newMaps;
    if (row < newMaps.size()) newMaps[row] = MapSlots::label(slot) + " " + title;
    table.setTitle(row, std::move(title));
}

std::string TitlePrompt::cut(std::string title) {
    // Cut by bytes, and Windows-1252 has one byte per character: a 35-byte title keeps its first
    // 30.
    if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
    return title;
}

}  // namespace vt
