#pragma once

#include <QMainWindow>
#include <QPixmap>

#include "platform/Screen.h"

namespace vt::gui {

// The base of the tool's four windows: a fixed-size window laid out in twips, with an
// optional background picture drawn under its controls.
//
// Every window, control, menu and menu entry of src/gui carries the name of its control
// in the window design as its objectName ("MapsForm", "File1", "MnuAbout", ...), so the
// design and the tests can find each one by that name.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    // The main menu has a close box; the section windows have none.
    enum class CloseBox { Shown, None };
    explicit FormWindow(CloseBox closeBox, QWidget* parent = nullptr);

    // The load of a window: its outer size in twips, centred on the screen, then its
    // caption.
    void place(Screen& screen, int widthTwips, int heightTwips, const QString& caption);

    // Sets the window's outer size in twips (frame, caption and menu bar included) and
    // fixes it, as a window with a single fixed border.
    void setOuterSizeTwips(int width, int height);
    int outerWidthTwips() const { return outerWidth_; }
    int outerHeightTwips() const { return outerHeight_; }
    // Places the window at left = (screen width - width) / 2, top likewise, in twips.
    void centreOnScreen(int screenWidthTwips, int screenHeightTwips);

    // The client area on which the controls stand, placed in twips.
    QWidget* client() const { return client_; }
    void setBackground(const QPixmap& picture);

    // Builds the window's controls, menus included, and shows the state on them; nothing
    // when they are built already. Until then the window is only its frame: placed,
    // sized and captioned.
    void buildControls();
    bool controlsBuilt() const { return built_; }

    // Shows the window's state afresh; each window redraws its controls from the core.
    virtual void refresh() {}

protected:
    // The window's controls and menus; run once, by buildControls().
    virtual void build() {}

    // The section windows have no close box: they are left only through their own buttons
    // and menus, so a close asked by the window system (Alt+F4) is refused. The main menu
    // takes its close as the exit.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* client_;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    bool built_ = false;
};

}  // namespace vt::gui
