#include "AppFonts.h"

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

bool AppFonts::install() {
    bool all = true;
    for (const char* file : {"ms_sans_serif.ttf", "tahoma.ttf", "tahomabd.ttf"}) {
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
    // The bitmap face has no bold, so bold texts take Tahoma Bold. Its letters are a
    // little wider than the bold of the designed face: at 8.25 points (11 pixels) the
    // dash lines of the Stats headings and two of the Maps episode captions would run
    // past their room, so that size is set one pixel smaller. 9.75 points keeps 13.
    return face(kBoldFamily, pixels <= 11 ? pixels - 1 : pixels, true);
}

QFont AppFonts::pictureLabel(int pixels) {
    return face(kBoldFamily, pixels, true);
}

}  // namespace vt::gui
