#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vt::gui {

// The windows are laid out in twips: 15 twips are one pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
constexpr int twips(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// A window's outer size in twips holds a 60-twip border on each side and, above the
// client area, a 360-twip caption bar.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 480;

}  // namespace vt::gui
