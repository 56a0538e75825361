/*
 * A list widget that refills by rewriting only changed lines, reports the button of each mouse
 * release through mouseUp, and ignores right-button presses.
 */
#include "MouseUpList.h"

#include <QMouseEvent>

namespace vt::gui {

MouseUpList::MouseUpList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void MouseUpList::showLines(const std::vector<std::string>& lines) {
    const int wanted = static_cast<int>(lines.size());
    while (count() > wanted) delete takeItem(count() - 1);
    for (int row = 0; row < wanted; ++row) {
        const QString text = QString::fromStdString(lines[static_cast<std::size_t>(row)]);
        if (row < count()) {
            // Only changed text is rewritten; matching rows are left untouched.
            if (item(row)->text() != text) item(row)->setText(text);
        } else {
            addItem(text);
        }
    }
}

bool MouseUpList::showsLines(const std::vector<std::string>& lines) const {
    if (count() != static_cast<int>(lines.size())) return false;
    for (int row = 0; row < count(); ++row)
        if (item(row)->text().toStdString() != lines[static_cast<std::size_t>(row)]) return false;
    return true;
}

void MouseUpList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void MouseUpList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // For the right button this accepts the event and changes nothing.
        mousePressEvent(event);
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void MouseUpList::focusInEvent(QFocusEvent* event) {
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(event);
        return;
    }
    // The list view would make the first line current here.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void MouseUpList::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the release first, so the selection is settled before mouseUp is
    // emitted.
    QListWidget::mouseReleaseEvent(event);
    emit mouseUp(event->button());
}

}  // namespace vt::gui
