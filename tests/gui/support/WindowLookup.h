#pragma once

#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include "GuiTestBed.h"
#include "MainMenuForm.h"
#include "MapsForm.h"
#include "PictureButton.h"

namespace vt::test {

// The control of a window by its name; a warning names a control that is not there.
template <typename T>
T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) qWarning("no control %s", qPrintable(name));
    return found;
}

// The texts of a list's lines, in order.
inline QStringList lines(QListWidget* list) {
    QStringList out;
    for (int row = 0; row < list->count(); ++row) out << list->item(row)->text();
    return out;
}

// The row of the list's line that shows `text`; -1, and a failed test, when none does.
inline int lineRow(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no line ") + text), __FILE__, __LINE__);
        return -1;
    }
    return list->row(items.first());
}

// Clicks a line of a list on its centre with a button of the mouse, as a user does; `twice`
// follows the click with a double-click.
inline void clickLine(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton,
                      bool twice = false) {
    QListWidgetItem* item = list->item(row);
    if (!item) {
        QTest::qFail(qPrintable(QStringLiteral("no line at row %1").arg(row)), __FILE__, __LINE__);
        return;
    }
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), button, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), button, {}, at);
}

inline void clickLine(QListWidget* list, const QString& text,
                      Qt::MouseButton button = Qt::LeftButton, bool twice = false) {
    const int row = lineRow(list, text);
    if (row >= 0) clickLine(list, row, button, twice);
}

// The caption a menu draws for an entry: "&&" draws one "&"; a single "&" is not drawn but
// underlines the character after it, the entry's shortcut key.
inline QString drawnCaption(const QAction* entry) {
    const QString text = entry->text();
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        out += text[i];
    }
    return out;
}

// True when the entry's caption gives it no shortcut key.
inline bool hasNoShortcutKey(const QAction* entry) {
    return QKeySequence::mnemonic(entry->text()).isEmpty();
}

// Starts the tool and opens the Maps section from the main menu.
inline bool openMaps(GuiTestBed& bed) {
    if (!bed.startWindows()) return false;
    QTest::mouseClick(bed.shell->mainMenu()->image(7), Qt::LeftButton);
    return bed.shell->maps()->isVisible();
}

}  // namespace vt::test
