#include "QtUi.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "AboutBox.h"

namespace vt::gui {

namespace {

// An input box fits an 800 x 600 screen: a long prompt wraps at this width.
constexpr int kTextWidth = 420;

QWidget* activeParent() {
    return QApplication::activeWindow();
}

// The answer of a box closed without a choice of its buttons.
Answer cancelAnswerOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::RetryCancel:
            return Answer::Cancel;
        case Buttons::Ok:
            break;
    }
    return Answer::Ok;
}

// The room a title bar takes beside its caption: the window's icon, the close box and the
// gaps around them.
constexpr int kTitleBarButtonsWidth = 64;

// A message box is at least as wide as its caption in the title bar, as the window system's
// own message boxes are, within the screen: a short text under a long caption (a map's name
// in "... Info...") would cut the caption otherwise.
void widenForCaption(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    const int margins = box.contentsMargins().left() + box.contentsMargins().right() +
                        grid->contentsMargins().left() + grid->contentsMargins().right();
    const int width =
        QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarButtonsWidth - margins;
    const int room = box.screen()->availableGeometry().width() - kTitleBarButtonsWidth;
    grid->addItem(new QSpacerItem(std::min(width, room), 0, QSizePolicy::Minimum), grid->rowCount(),
                  0, 1, grid->columnCount());
}

// A file dialog that fits the screen with room to spare for its frame, whose detail view
// shows every size, type and date whole: those columns are as wide as their texts, and the
// name column takes the rest.
void fitToScreen(QFileDialog& dialog) {
    const QSize room = dialog.screen()->availableGeometry().size();
    dialog.resize(room.width() * 9 / 10, room.height() * 4 / 5);
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details) return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

// A box's caption as its title bar shows it: a name in it keeps "[*]", which the window's
// title would otherwise drop as its mark of unsaved changes.
QString captionOf(const std::string& caption) {
    return QString::fromStdString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// Runs a modal box with the arrow as the pointer over it, whatever the command behind it
// shows: the hourglass of a long command is back once the box is closed.
int execUnderArrow(QDialog& box) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    QApplication::restoreOverrideCursor();
    return result;
}

}  // namespace

QtUi::QtUi(std::function<QWidget*(Window)> windowOf) : windowOf_(std::move(windowOf)) {}

QString QtUi::displayText(const std::string& text) {
    QString out = QString::fromStdString(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

void QtUi::answerAtOnce() {
    answerAtOnce_ = true;
}

void QtUi::closeOpenDialogs() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
}

void QtUi::writeToStderr(const std::string& caption, const std::string& text) {
    std::string lines = text;
    for (char& c : lines)
        if (c == '\r') c = '\n';
    if (!caption.empty()) std::fprintf(stderr, "%s\n", caption.c_str());
    std::fprintf(stderr, "%s\n", lines.c_str());
}

Answer QtUi::messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                        Answer defaultAnswer) {
    if (answerAtOnce_) {
        writeToStderr(caption, text);
        return cancelAnswerOf(buttons);
    }
    QMessageBox box(activeParent());
    box.setWindowTitle(captionOf(caption));
    box.setText(displayText(text));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::NoIcon);
    // The box wraps a long text within the screen by itself; a minimum width set on its
    // label would make it take the text as fitting on a wide screen and cut it there.
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
            break;
        case Buttons::RetryCancel:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            box.setDefaultButton(defaultAnswer == Answer::Cancel ? QMessageBox::Cancel
                                                                 : QMessageBox::Retry);
            break;
    }
    widenForCaption(box, QString::fromStdString(caption));
    const int result = execUnderArrow(box);
    switch (result) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return cancelAnswerOf(buttons);
    }
}

std::string QtUi::inputBox(const std::string& prompt, const std::string& caption,
                           const std::string& defaultText) {
    if (answerAtOnce_) return std::string();
    // A dialog of our own rather than QInputDialog, whose prompt does not wrap.
    QDialog dialog(activeParent());
    dialog.setWindowTitle(captionOf(caption));
    dialog.setObjectName(QStringLiteral("InputBox"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(displayText(prompt), &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(kTextWidth);
    auto* edit = new QLineEdit(QString::fromStdString(defaultText), &dialog);
    edit->setObjectName(QStringLiteral("answer"));
    edit->selectAll();
    auto* buttonBox =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttonBox);
    const int result = execUnderArrow(dialog);
    return result == QDialog::Accepted ? edit->text().toStdString() : std::string();
}

std::optional<OpenFileChoice> QtUi::openFile(const OpenFileRequest& request) {
    if (answerAtOnce_) return std::nullopt;
    QFileDialog dialog(activeParent(), QString::fromStdString(request.title),
                       QString::fromStdString(request.initialFolder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Name filters match without regard to case, so "*.map" lists "E1L1.MAP" too.
    QString filter = QString::fromStdString(request.filter);
    const QString pattern = filter;
    if (!filter.isEmpty()) filter = pattern + QStringLiteral(" (") + pattern + QStringLiteral(")");
    dialog.setNameFilter(filter);
    dialog.setOption(QFileDialog::HideNameFilterDetails, false);
    if (!request.fileName.empty() && request.fileName.find('*') == std::string::npos)
        dialog.selectFile(QString::fromStdString(request.fileName));
    fitToScreen(dialog);
    const int result = execUnderArrow(dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QFileInfo chosen(dialog.selectedFiles().first());
    return OpenFileChoice{chosen.absoluteFilePath().toStdString(), chosen.fileName().toStdString()};
}

void QtUi::showAbout() {
    if (answerAtOnce_) return;
    AboutBox box(activeParent());
    execUnderArrow(box);
}

void QtUi::setBusy(Window window, bool busy) {
    if (window == Window::Application) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ++applicationBusy_;
        } else if (applicationBusy_ > 0) {
            QApplication::restoreOverrideCursor();
            --applicationBusy_;
        }
        return;
    }
    QWidget* widget = windowOf_ ? windowOf_(window) : nullptr;
    if (!widget) return;
    if (busy)
        widget->setCursor(Qt::WaitCursor);
    else
        widget->unsetCursor();
}

}  // namespace vt::gui
