#pragma once

#include "FormWindow.h"

namespace vt::gui {

class Shell;

// The DeLimiter window: the protected-file list.
class DeLimiter : public FormWindow {
    Q_OBJECT
public:
    explicit DeLimiter(Shell& shell);
    void refresh() override;

private:
    Shell& shell_;
};

}  // namespace vt::gui
