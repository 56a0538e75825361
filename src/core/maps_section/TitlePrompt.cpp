#include "maps_section/TitlePrompt.h"

#include "platform/Text.h"

namespace vt {

std::string TitlePrompt::ask(Session& session, const std::string& proposal) {
    return session.platform.ui.inputBox("Select a new Title for " + proposal +
                                            ".  You may use up to 32 characters, including spaces.",
                                        "Rename " + proposal, proposal);
}

void TitlePrompt::applyRule(Session& session, int slot) {
    const auto row = static_cast<std::size_t>(slot);
    auto& rows = session.levelTable.rows;
    if (row >= rows.size()) return;  // no level row for this slot
    std::string& pending = session.pendingTitle;
    if (pending.empty()) pending = rows[row].title;
    if (pending.size() > kMaxTitleLength) {
        pending.resize(kMaxTitleLength);
        // The game's titles are bytes; a letter typed outside ASCII takes several of them,
        // and the cut never keeps half of one.
        auto keep = pending.size();
        while (keep > 0 && (static_cast<unsigned char>(pending[keep - 1]) & 0xC0) == 0x80) --keep;
        if (keep > 0 && static_cast<unsigned char>(pending[keep - 1]) >= 0xC0) {
            const unsigned char lead = static_cast<unsigned char>(pending[keep - 1]);
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (pending.size() - (keep - 1) < length) pending.resize(keep - 1);
        }
    }
    std::string& title = rows[row].title;
    title = toUpper(pending);
    auto& newMaps = session.maps.newMaps;
    if (row < newMaps.size()) newMaps[row] = MapSlots::label(slot) + " " + title;
}

}  // namespace vt
