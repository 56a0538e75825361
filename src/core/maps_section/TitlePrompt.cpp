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
    auto& titles = session.levelTable.container6;
    if (row >= titles.size()) return;  // no level row for this slot
    std::string& pending = session.pendingTitle;
    if (pending.empty()) pending = titles[row];
    if (pending.size() > kMaxTitleLength) pending.resize(kMaxTitleLength);
    titles[row] = toUpper(pending);
    auto& newMaps = session.maps.newMaps;
    if (row < newMaps.size()) newMaps[row] = MapSlots::label(slot) + " " + titles[row];
}

}  // namespace vt
