#pragma once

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

// Starts the tool and opens the Maps section from the main menu.
inline bool openMaps(GuiTestBed& bed) {
    if (!bed.startWindows()) return false;
    QTest::mouseClick(bed.shell->mainMenu()->image(7), Qt::LeftButton);
    return bed.shell->maps()->isVisible();
}

}  // namespace vt::test
