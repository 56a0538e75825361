#include "StatsForm.h"

#include "Shell.h"

namespace vt::gui {

StatsForm::StatsForm(Shell& shell) : shell_(shell) {
    setObjectName(QStringLiteral("StatsForm"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setOuterSizeTwips(10485, 7500);
    auto& screen = shell_.session().platform.screen;
    centreOnScreen(screen.widthTwips(), screen.heightTwips());
    setWindowTitle(QStringLiteral("Vantrel v1.02   -Stats Section-"));
}

void StatsForm::refresh() {}

}  // namespace vt::gui
