#pragma once

#include "FormWindow.h"

namespace vt::gui {

class Shell;

// The Maps section.
class MapsForm : public FormWindow {
    Q_OBJECT
public:
    explicit MapsForm(Shell& shell);
    void refresh() override;

private:
    Shell& shell_;
};

}  // namespace vt::gui
