#pragma once

#include "FormWindow.h"

namespace vt::gui {

class Shell;

// The Stats section.
class StatsForm : public FormWindow {
    Q_OBJECT
public:
    explicit StatsForm(Shell& shell);
    void refresh() override;

private:
    Shell& shell_;
};

}  // namespace vt::gui
