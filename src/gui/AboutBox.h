#pragma once

#include <QDialog>

namespace vt::gui {

// The about box of both section windows: "Vantrel v1.02" under the caption
// "About Vantrel...", closed by its OK button. QtUi shows it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace vt::gui
