/*
 * Draws the main menu's pictures into images. background paints a diagonal gradient with a dark
 * rounded frame behind each button, whose place is turned from twips into pixels. buttonPicture
 * and icon both put white bold letters on the same marbled ground through labelledPicture.
 * marbledGround starts its generator from the same seed on each call, so a given size always gives
 * the same pixels.
 */
#include "MainMenuArt.h"

#include <QLinearGradient>
#include <QPainter>

#include "AppFonts.h"

namespace vt::gui {

QImage MainMenuArt::background() {
    QImage picture(backgroundSize(), QImage::Format_RGB32);
    QPainter painter(&picture);
    // The gradient runs from the top-left corner, gold, to the bottom-right corner, orange.
    QLinearGradient ground(0, 0, picture.width(), picture.height());
    ground.setColorAt(0.0, QColor(232, 190, 60));
    ground.setColorAt(1.0, QColor(226, 110, 20));
    painter.fillRect(picture.rect(), ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 24, 10, 220));
    for (const auto& button : kButtons) {
        const QRect place =
            twipsRect(button.left, button.top, kButtonWidthTwips, kButtonHeightTwips);
        // Each frame reaches 5 pixels past the button on every side. For "Maps" at 240, 240 twips
        // the button is 16, 16, 261 x 40 pixels, so its frame is 11, 11, 271 x 50.
        painter.drawRoundedRect(place.adjusted(-5, -5, 5, 5), 4, 4);
    }
    painter.end();
    return picture;
}

QImage MainMenuArt::buttonPicture(const QString& label) {
    return labelledPicture(label, marbledGround(buttonSize().width(), buttonSize().height()));
}

QImage MainMenuArt::icon() {
    return labelledPicture(QStringLiteral("V"),
                           marbledGround(iconSize().width(), iconSize().height()));
}

// Dark blues disturbed by a fixed pseudo-random walk, drawn a row at a time.
QImage MainMenuArt::marbledGround(int width, int height) {
    QImage ground(width, height, QImage::Format_RGB32);
    unsigned seed = 0x5EED1u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Every pixel moves the seed on once. Its noise, 0 to 22, is added to a diagonal
            // pattern. A vein below 8 gives a light streak: vein 5 gives (30, 40, 132), while vein
            // 40 gives (10, 20, 110).
            seed = seed * 1103515245u + 12345u;
            const int vein = (x * 3 + y * 7 + static_cast<int>((seed >> 16) % 23)) % 64;
            const int shade = vein < 8 ? 40 : 0;
            row[x] = qRgb(10 + shade / 2, 20 + shade / 2, 90 + shade + vein / 2);
        }
    }
    return ground;
}

QImage MainMenuArt::labelledPicture(const QString& label, const QImage& ground) {
    QImage picture = ground;
    const int width = picture.width();
    const int height = picture.height();
    QPainter painter(&picture);
    painter.setPen(QColor(120, 140, 220));
    // The frame is drawn to width - 1 and height - 1 so that its one-pixel line stays inside the
    // picture.
    painter.drawRect(0, 0, width - 1, height - 1);
    // The letters are half the picture's height: 20 pixels on a 40-pixel button and 16 on the
    // 32-pixel icon.
    painter.setFont(AppFonts::pictureLabel(height / 2));
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, label);
    return picture;
}

}  // namespace vt::gui
