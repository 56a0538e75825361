/*
 * Converts the primary screen's pixel size to twips; with no primary screen both sizes are 0.
 */
#include "QtScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace vt::gui {

namespace {
int toTwips(int pixels, qreal dpi) {
    if (dpi <= 0) dpi = 96;
    // Rounded to the nearest twip: 1920 pixels at 96 dpi give 28800 twips. A dpi of 0 or less
    // counts as 96.
    return static_cast<int>(pixels * 1440.0 / dpi + 0.5);
}
}  // namespace

int QtScreen::widthTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->size().width(), screen->logicalDotsPerInchX()) : 0;
}

int QtScreen::heightTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toTwips(screen->size().height(), screen->logicalDotsPerInchY()) : 0;
}

}  // namespace vt::gui
