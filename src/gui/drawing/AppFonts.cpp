#include "AppFonts.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace vt::gui {

namespace {

const QString kPlainFamily = QStringLiteral("MS Sans Serif");
const QString kBoldFamily = QStringLiteral("Tahoma");

QFont face(const QString& family, int pixels, bool bold) {
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

std::thread& AppFonts::preparing() {
    static std::thread thread;
    return thread;
}

void AppFonts::prepare() {
    if (!preparing().joinable()) preparing() = std::thread([] { FcInit(); });
}

bool AppFonts::install() {
    if (preparing().joinable()) preparing().join();
    bool all = true;
    // Not tahomabd.ttf: its letters have the widths of a bold face but thin strokes. Asked
    // for bold, Qt thickens the strokes of the regular face instead, which keeps its widths.
    for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf"}) {
        const QString path = QLatin1String(kFontFolder) + QLatin1Char('/') + QLatin1String(file);
        if (QFontDatabase::addApplicationFont(path) < 0) all = false;
    }
    QApplication::setFont(font(8.25, false));
    return all;
}

QFont AppFonts::font(double points, bool bold) {
    // A point is 96 / 72 pixels on the screen the windows are laid out for.
    const int pixels = static_cast<int>(points * 96 / 72 + 0.5);
    if (!bold) {
        // "MS Sans Serif" has one strike, 13 pixels high, which is its 8-point face.
        return face(kPlainFamily, pixels, false);
    }
    // The bitmap face has no bold (Qt does not thicken bitmaps), so bold texts take Tahoma
    // at the designed size, made bold by Qt.
    return face(kBoldFamily, pixels, true);
}

QFont AppFonts::pictureLabel(int pixels) {
    QFont font = face(kBoldFamily, pixels, true);
    // The labels are plain letters the face has: no other face is looked up to stand in
    // for missing ones, which spares the main menu a search through the machine's fonts.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace vt::gui
