/*
 * A picture that emits clicked on a left-button release inside its own rectangle; moving off
 * before release emits nothing.
 */
#include "PictureButton.h"

#include <QMouseEvent>

namespace vt::gui {

PictureButton::PictureButton(const QString& label, QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace vt::gui
