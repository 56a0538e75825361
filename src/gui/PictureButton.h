#pragma once

#include <QLabel>

namespace vt::gui {

// A picture that reacts to a mouse click: no caption, no keyboard focus. Its label is
// drawn into the picture and is also its accessible name.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString& label, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vt::gui
