#pragma once

#include <QFont>
#include <QString>
#include <thread>

namespace vt::gui {

// The faces the windows are laid out for, and the one place that hands them out.
//
// The windows were designed for "MS Sans Serif" at 8.25 points and, for the command
// buttons, 9.75 points bold. Debian's fonts-wine package carries faces made with the
// metrics of those fonts: "MS Sans Serif" (one bitmap strike, 13 pixels high: the
// 8-point face at 96 dpi) and Tahoma. Fontconfig does not index their folder, so the
// tool loads them itself at start-up.
class AppFonts {
public:
    // Where fonts-wine installs its faces.
    static constexpr const char* kFontFolder = "/usr/share/wine/fonts";

    // Starts reading the machine's font configuration on a thread of its own, which may
    // run before the application object exists: the windows' texts need it, and reading
    // it takes about as long as connecting to the display. install() waits for it.
    static void prepare();

    // Loads the faces and makes the plain face the application's font, so message boxes
    // and menus show the same letters as the windows. False when a face could not be
    // loaded; the windows then show whatever the machine falls back to.
    static bool install();

    // The face for a text designed at `points` (8.25 or 9.75), bold or not.
    static QFont font(double points, bool bold);
    // The bold face of the main menu's picture buttons, `pixels` high.
    static QFont pictureLabel(int pixels);

private:
    static std::thread& preparing();
};

}  // namespace vt::gui
