#pragma once

#include "platform/Ui.h"

namespace vt {

// Shows the hourglass over a window for the lifetime of the guard.
class BusyGuard {
public:
    BusyGuard(Ui& ui, Window window) : ui_(ui), window_(window) { ui_.setBusy(window_, true); }
    ~BusyGuard() { ui_.setBusy(window_, false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    Ui& ui_;
    Window window_;
};

}  // namespace vt
