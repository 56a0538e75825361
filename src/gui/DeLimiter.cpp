#include "DeLimiter.h"

#include "Shell.h"

namespace vt::gui {

DeLimiter::DeLimiter(Shell& shell) : shell_(shell) {
    setObjectName(QStringLiteral("DeLimiter"));
    setWindowTitle(QStringLiteral("Vantrel DeLimiter"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setOuterSizeTwips(5070, 2600);
    auto& screen = shell_.session().platform.screen;
    centreOnScreen(screen.widthTwips(), screen.heightTwips());
}

void DeLimiter::refresh() {}

}  // namespace vt::gui
