#include "MapsForm.h"

#include "Shell.h"

namespace vt::gui {

MapsForm::MapsForm(Shell& shell) : shell_(shell) {
    setObjectName(QStringLiteral("MapsForm"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setOuterSizeTwips(10515, 7440);
    auto& screen = shell_.session().platform.screen;
    centreOnScreen(screen.widthTwips(), screen.heightTwips());
    refresh();
}

void MapsForm::refresh() { setWindowTitle(QString::fromStdString(shell_.session().maps.caption)); }

}  // namespace vt::gui
