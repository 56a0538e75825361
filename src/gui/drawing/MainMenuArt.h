#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <array>

#include "Twips.h"

namespace vt::gui {

// The main menu's pictures: its gold-to-orange ground and the marbled picture buttons with
// their white letters. They never change, so the build draws them once (make_pictures) and
// the main menu shows them from its resources.
class MainMenuArt {
public:
    // A picture button: Image1 to Image8 by number, its place in twips, its label.
    struct Button {
        int number;
        int left;
        int top;
        const char* label;
    };
    // Each picture button is 3915 x 600 twips.
    static constexpr int kButtonWidthTwips = 3915;
    static constexpr int kButtonHeightTwips = 600;
    static constexpr std::array<Button, 8> kButtons = {{
        {7, 240, 240, "Maps"},
        {8, 4440, 240, "Stats"},
        {5, 2340, 1080, "Delimiter"},
        {6, 2340, 1860, "General Help!"},
        {4, 240, 2700, "Dunmere"},
        {3, 4440, 2700, "Quillhaven"},
        {2, 2340, 3540, "Create Episode"},
        {1, 2340, 4380, "Quit Vantrel"},
    }};

    static constexpr QSize backgroundSize() { return QSize(576, 351); }
    static constexpr QSize buttonSize() {
        return QSize(px(kButtonWidthTwips), px(kButtonHeightTwips));
    }
    static constexpr QSize iconSize() { return QSize(32, 32); }

    // The files the build writes the pictures into, in one folder, and the tool's resources
    // hold: the picture's rows of 32-bit pixels (QImage::Format_RGB32), nothing else.
    static QString backgroundFile() { return QStringLiteral("background.rgb32"); }
    static QString buttonFile(int number) { return QStringLiteral("image%1.rgb32").arg(number); }
    static QString iconFile() { return QStringLiteral("icon.rgb32"); }

    // The ground with a dark frame behind each picture button.
    static QImage background();
    // The picture of a button with `label`, or of the window's icon.
    static QImage buttonPicture(const QString& label);
    static QImage icon();

    // The dark blue marbled ground of the pictures, `width` x `height` pixels.
    static QImage marbledGround(int width, int height);
    // White bold letters on `ground`, framed.
    static QImage labelledPicture(const QString& label, const QImage& ground);
};

}  // namespace vt::gui
