/*
 * Carries out the DeLimiter window's commands on the session's protected list: adding a name typed
 * by the user, removing the selected entry, saving through DeLimiterFile, and sliding the window's
 * height. A change made by add or remove sets limitSaveEnabled, and only a successful save clears
 * it again, so the flag stands for unsaved edits. Add and save run under a BusyGuard on the
 * DeLimiter window.
 */
#include "delimiter/DeLimiterCommands.h"

#include <algorithm>

#include "delimiter/DeLimiterFile.h"
#include "platform/BusyGuard.h"
#include "platform/Windows1252.h"

namespace vt {

bool DeLimiterCommands::add(Session& session) {
    Ui& ui = session.platform.ui;
    const std::string answer = ui.inputBox(
        "Type the filename that you'd prefer stay in the Duke Directory.  File extensions "
        "include; WAV, VOC, MID, ART, and MAP.  Vantrel will ignore any filename that is "
        "listed.",
        "Add DeLimited File...", "dethtoll.mid");
    // An empty answer, from a cancel or an empty box, changes neither the list nor the save flag.
    if (answer.empty()) return false;

    BusyGuard busy(ui, Window::DeLimiter);
    if (session.limitList.isDeLimited(answer)) {
        ui.messageBox(
            "You already have " + Windows1252::toUpperUtf8(answer) + " listed.  Try another one.",
            "Vantrel NOTE:");
        return false;
    }
    session.limitList.entries.push_back(answer);
    session.limitSaveEnabled = true;
    return true;
}

void DeLimiterCommands::remove(Session& session, int selected) {
    ProtectedList& list = session.limitList;
    // An out-of-range index such as -1 removes nothing, yet the save flag is still set below.
    if (selected >= 0 && selected < static_cast<int>(list.entries.size()))
        list.entries.erase(list.entries.begin() + selected);
    session.limitSaveEnabled = true;
}

void DeLimiterCommands::save(Session& session) {
    Ui& ui = session.platform.ui;
    IoResult saved;
    {
        BusyGuard busy(ui, Window::DeLimiter);
        saved = DeLimiterFile::save(session);
        if (saved) session.limitSaveEnabled = false;
    }
    if (saved)
        ui.messageBox("Finished saving your list of DeLimiters.", "Vantrel, DeLimiter");
    else
        ui.messageBox("Vantrel could not save your list of DeLimiters.\r" + saved.reason +
                          "\r\rThe list stays as it is; try saving it again.",
                      "Vantrel, DeLimiter");
}

int DeLimiterCommands::slide(const std::function<int()>& height,
                             const std::function<void(int)>& setHeight) {
    // The direction is fixed once from the starting height: from 3000 the window grows to 4400 in
    // 140 steps, and from 4400 it shrinks to 2600 in 180 steps.
    const bool grow = height() < kExpandedHeight;
    int steps = 0;
    for (int current = height(); grow ? current < kExpandedHeight : current > kCollapsedHeight;) {
        // The clamp makes the last step land on the bound: 4395 becomes 4400, not 4405.
        const int next = grow ? std::min(current + kSlideStep, kExpandedHeight)
                              : std::max(current - kSlideStep, kCollapsedHeight);
        setHeight(next);
        ++steps;
        const int reported = height();
        // A window that does not take the new height ends the slide rather than the tool.
        if (reported == current) break;
        // Going on from the reported height, rather than from `next`, follows what the window
        // actually took.
        current = reported;
    }
    return steps;
}

}  // namespace vt
