/*
 * A modal About dialog that shows the tool's name and version above a single OK button, which
 * closes it by accepting. Its fixed width is measured from the title-bar font, so the whole
 * caption fits.
 */
#include "AboutBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/ToolVersion.h"

namespace vt::gui {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Vantrel..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* text = new QLabel(QString::fromLatin1(kToolNameAndVersion), this);
    text->setObjectName(QStringLiteral("AboutText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Wide enough that a title bar shows the whole caption beside its icon and buttons.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    // The caption's width in the title-bar font, plus kTitleBarButtonsRoom for the icon and
    // buttons.
    const int width = title.horizontalAdvance(windowTitle()) + kTitleBarButtonsRoom;
    // The layout's own width wins when it is larger; fixing the size means the dialog cannot be
    // resized.
    setFixedSize(std::max(width, sizeHint().width()), sizeHint().height());
}

}  // namespace vt::gui
