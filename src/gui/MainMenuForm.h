#pragma once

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

    // Starts drawing the window's pictures (background, picture buttons, icon) on a
    // worker thread once the fonts are loaded: the letters of the buttons take about as
    // long to draw as the rest of start-up before the main menu shows, when they are
    // needed. A main menu started without it draws them itself.
    static void startDrawingPictures();

protected:
    void build() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onImageClicked(int number);
    // Puts the pictures on the window and its buttons before the window first shows.
    void putPictures();

    Shell& shell_;
    std::array<PictureButton*, 8> images_{};
    bool picturesPut_ = false;
};

}  // namespace vt::gui
