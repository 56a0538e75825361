#pragma once

namespace vt {

// The screen's size in twips (pixels x 1440 / logical dpi).
class Screen {
public:
    virtual ~Screen() = default;
    virtual int widthTwips() = 0;
    virtual int heightTwips() = 0;
};

}  // namespace vt
