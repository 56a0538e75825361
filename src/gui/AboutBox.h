#pragma once

#include <QDialog>

namespace vt::gui {

// The about box of both section windows: the tool's name and version under the caption
// "About Vantrel...", closed by its OK button. QtUi shows it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Room a title bar keeps beside the caption for its icon and its buttons (about four
    // of 32 pixels each), so that the caption shows whole under common window managers.
    static constexpr int kTitleBarButtonsRoom = 130;
};

}  // namespace vt::gui
