#include "PictureButton.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "AppFonts.h"
#include "Twips.h"

namespace vt::gui {

PictureButton::PictureButton(const QString& label, QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
}

// Dark blues disturbed by a fixed pseudo-random walk, drawn a row at a time.
QImage PictureButton::marbledGround(int width, int height) {
    QImage ground(width, height, QImage::Format_RGB32);
    unsigned seed = 0x5EED1u;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(ground.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int vein = (x * 3 + y * 7 + static_cast<int>((seed >> 16) % 23)) % 64;
            const int shade = vein < 8 ? 40 : 0;
            row[x] = qRgb(10 + shade / 2, 20 + shade / 2, 90 + shade + vein / 2);
        }
    }
    return ground;
}

QImage PictureButton::drawPicture(const QString& label, const QImage& ground) {
    QImage picture = ground;
    const int width = picture.width();
    const int height = picture.height();
    QPainter painter(&picture);
    painter.setPen(QColor(120, 140, 220));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setFont(AppFonts::pictureLabel(height / 2));
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, label);
    return picture;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace vt::gui
