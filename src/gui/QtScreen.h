#pragma once

#include "platform/Screen.h"

namespace vt::gui {

// The primary screen's size in twips: pixels x 1440 / logical dpi.
class QtScreen : public Screen {
public:
    int widthTwips() override;
    int heightTwips() override;
};

}  // namespace vt::gui
