#pragma once

#include <QImage>
#include <array>

#include "FormWindow.h"

namespace vt::gui {

class PictureButton;
class Shell;

// The main menu: eight picture buttons on a gold-to-orange ground.
class MainMenuForm : public FormWindow {
    Q_OBJECT
public:
    explicit MainMenuForm(Shell& shell);

    // The main menu's place on the screen: size, centre and caption, before start-up goes on.
    void load();

    // Image1 .. Image8 by number.
    PictureButton* image(int number) const {
        return images_.at(static_cast<std::size_t>(number - 1));
    }

    // The pictures the build drew, as the window shows them: its background, the picture
    // of button ImageN, its icon.
    static QImage builtBackground();
    static QImage builtButtonPicture(int number);
    static QImage builtIcon();

protected:
    void build() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onImageClicked(int number);

    Shell& shell_;
    std::array<PictureButton*, 8> images_{};
};

}  // namespace vt::gui
