#pragma once

#include <QLabel>

namespace vt::gui {

// A picture that reacts to a mouse click: no caption, no keyboard focus. Its label is
// drawn into the picture and is also its accessible name.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString& label, QWidget* parent = nullptr);

    // The dark blue marbled ground of the pictures, `width` x `height` pixels.
    static QImage marbledGround(int width, int height);
    // White bold letters on `ground`, framed. Any thread may draw it.
    static QImage drawPicture(const QString& label, const QImage& ground);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vt::gui
