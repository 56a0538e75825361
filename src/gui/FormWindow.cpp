/*
 * Implements the fixed-size window base. Sizes are kept in twips as the outer size and turned into
 * pixels only when the inner size is fixed or the window is moved. buildControls runs the
 * subclass's build once and then refresh. A close asked for by the window system is refused unless
 * a subclass overrides closeEvent.
 */
#include "FormWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPalette>

#include "Twips.h"

namespace vt::gui {

FormWindow::FormWindow(CloseBox closeBox, QWidget* parent)
    : QMainWindow(parent), client_(new QWidget(this)) {
    setCentralWidget(client_);
    client_->setAutoFillBackground(true);
    // CustomizeWindowHint with only the title hint leaves out the minimise and maximise buttons;
    // the close button is added back only for CloseBox::Shown.
    Qt::WindowFlags flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                            Qt::CustomizeWindowHint;
    if (closeBox == CloseBox::Shown) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void FormWindow::place(Screen& screen, int widthTwips, int heightTwips, const QString& caption) {
    setOuterSizeTwips(widthTwips, heightTwips);
    centreOnScreen(screen.widthTwips(), screen.heightTwips());
    setWindowTitle(caption);
}

void FormWindow::setOuterSizeTwips(int width, int height) {
    outerWidth_ = width;
    outerHeight_ = height;
    // The menu bar, when there is one, is part of the window below the caption.
    const QSize inner(px(width - kFrameWidthTwips), px(height - kFrameHeightTwips));
    setFixedSize(inner);
}

void FormWindow::centreOnScreen(int screenWidthTwips, int screenHeightTwips) {
    // Uses the outer size stored by setOuterSizeTwips, so that must run first, as it does in
    // place.
    const int left = (screenWidthTwips - outerWidth_) / 2;
    const int top = (screenHeightTwips - outerHeight_) / 2;
    move(px(left), px(top));
}

void FormWindow::buildControls() {
    if (built_) return;
    built_ = true;
    build();
    refresh();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void FormWindow::setBackground(const QPixmap& picture) {
    QPalette palette = client_->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    client_->setPalette(palette);
}

}  // namespace vt::gui
