#pragma once

#include <QListWidget>

namespace vt::gui {

// A list box that also reports which mouse button was released over it, as the Maps
// section's lists hand their right-button releases on to commands.
class MouseUpList : public QListWidget {
    Q_OBJECT
public:
    explicit MouseUpList(QWidget* parent = nullptr);

    // Shows these lines: only the lines that differ are rewritten, so the selection
    // stays where it was unless its line goes.
    void showLines(const std::vector<std::string>& lines);
    // True when the list shows exactly these lines.
    bool showsLines(const std::vector<std::string>& lines) const;

signals:
    void mouseUp(Qt::MouseButton button);

protected:
    // A right-button press leaves the selection alone: the commands behind the right
    // button work on the selected line, not on the line under the pointer.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Only the left button double-clicks a line: the second press of another button is
    // a press like its first (two right-button clicks are two right-button releases).
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Focus that comes to the list (a press, its window made active, Tab) makes no line
    // current: the commands work on the line the user selected, and with none selected
    // they find none.
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vt::gui
