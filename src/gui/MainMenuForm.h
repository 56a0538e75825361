#pragma once

#include <QImage>
#include <array>
#include <future>
#include <vector>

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

protected:
    void build() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's pictures: its background, the picture buttons' pictures in the order
    // they are made, and its icon.
    struct Pictures {
        QImage background;
        std::vector<QImage> images;
        QImage icon;
    };
    static Pictures drawPictures();

    void onImageClicked(int number);
    // Puts the pictures on the window and its buttons before the window first shows.
    void putPictures();

    Shell& shell_;
    std::array<PictureButton*, 8> images_{};
    // The pictures are drawn on a worker thread while the window is made and start-up
    // goes on: the letters of the buttons take about as long to draw as the rest of
    // start-up before the main menu shows, when they are needed.
    std::future<Pictures> pictures_;
};

}  // namespace vt::gui
