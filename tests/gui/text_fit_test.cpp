// Every text of the windows fits the room its control gives it, on an 800 x 600 screen
// with the fonts the tool loads at start-up.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QtTest>

#include "AboutBox.h"
#include "AppFonts.h"
#include "DeLimiter.h"
#include "GuiTestBed.h"
#include "MapsForm.h"
#include "PictureButton.h"
#include "StatsForm.h"

using vt::test::GuiTestBed;

namespace {

// The part of `rect` (in `widget`'s coordinates) that the window shows: what lies outside
// a parent, up to the window, is cut off.
QRect shownPart(QWidget* widget, QRect rect) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        rect = rect.intersected(w->rect());
        rect.translate(w->pos());
    }
    return rect;
}

QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The room a control gives its text, in its own coordinates.
QRect textRoom(QWidget* control) {
    QStyle* style = control->style();
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        // Inside its frame and margins a line edit keeps two pixels each side, one above
        // and below.
        return style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
            .marginsRemoved(edit->textMargins())
            .adjusted(2, 1, -2, -1);
    }
    return control->contentsRect();
}

// The texts of `window` that do not fit, one line each.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const auto check = [&cut](QWidget* control, const QString& text, int flags) {
        if (text.isEmpty()) return;
        const QRect room = textRoom(control);
        const QRect shown = shownPart(control, room);
        const QFontMetrics metrics(control->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  flags | Qt::AlignLeft | Qt::AlignTop, text);
        if (needed.width() > shown.width() || needed.height() > shown.height())
            cut << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6 (%7)")
                       .arg(control->objectName(), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(QFontInfo(control->font()).family());
    };
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window)) continue;
        if (auto* picture = qobject_cast<vt::gui::PictureButton*>(control)) {
            // The label is drawn into the picture inside a one-pixel border.
            const QFontMetrics metrics(vt::gui::AppFonts::pictureLabel(picture->height() / 2));
            if (metrics.horizontalAdvance(picture->accessibleName()) > picture->width() - 2)
                cut << picture->objectName() + QStringLiteral(" picture label");
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            check(label, label->text(), label->wordWrap() ? Qt::TextWordWrap : 0);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            check(button, withoutMnemonic(button->text()), 0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            check(edit, edit->text(), 0);
        }
    }
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget()) {
        QMenuBar* bar = main->menuBar();
        for (QAction* action : bar->actions()) {
            if (!action->isVisible()) continue;
            if (!bar->rect().contains(bar->actionGeometry(action)))
                cut << QStringLiteral("menu bar entry ") + action->text();
        }
    }
    const QSize screen(800, 600);  // the screen the tool runs on
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        const QSize size = menu->sizeHint();
        if (size.width() > screen.width() || size.height() > screen.height())
            cut << QStringLiteral("menu ") + menu->objectName();
    }
    return cut;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!vt::gui::AppFonts::install())
            qWarning("fonts-wine is not installed: the windows fall back to other faces");
    }

    void everyTextOfTheFourWindowsFits() {
        GuiTestBed bed;
        QVERIFY(bed.startWindows());
        vt::Session& session = *bed.session;
        // The longest texts the controls can be given: a slot holds a map's DOS name of
        // 12 characters at most; a value box the highest value of its bar.
        const char* const names[] = {"ROOFTOPS.MAP", "SPACEPRT.MAP", "HARBORNT.MAP",
                                     "CELLBLCK.MAP", "DUKEBURG.MAP", "MOONBASE.MAP"};
        for (std::size_t i = 0; i < session.maps.mapName.size(); ++i)
            session.maps.mapName[i] = names[i % std::size(names)];
        for (const auto& group : vt::StatsLayout::groups())
            for (int i = 0; i < group.count; ++i)
                if (vt::StatsLayout::bar(group.group, i).enabled)
                    session.stats.setValue(group.group, i,
                                           vt::StatsLayout::bar(group.group, i).max);
        bed.shell->refreshAll();

        auto* deLimiter = bed.shell->deLimiter();
        bed.shell->showDeLimiter();
        deLimiter->slideNotes();  // open, so that its notes show
        for (QWidget* window :
             {static_cast<QWidget*>(bed.shell->mainMenu()),
              static_cast<QWidget*>(bed.shell->maps()), static_cast<QWidget*>(bed.shell->stats()),
              static_cast<QWidget*>(deLimiter)}) {
            window->show();
            const QStringList cut = cutTexts(window);
            QVERIFY2(cut.isEmpty(), qPrintable(window->objectName() + QStringLiteral(":\n  ") +
                                               cut.join(QStringLiteral("\n  "))));
        }
    }

    void theAboutBoxShowsItsTextAndCaption() {
        vt::gui::AboutBox box;
        box.show();
        const QStringList cut = cutTexts(&box);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY(title.horizontalAdvance(box.windowTitle()) +
                    vt::gui::AboutBox::kTitleBarButtonsRoom <=
                box.width());
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
