#pragma once

#include <QTest>
#include <QtGlobal>
#include <memory>
#include <string>

#include "HelpWindow.h"
#include "MainMenuForm.h"
#include "Shell.h"
#include "TestBed.h"

namespace vt::test {

// Fails the running Qt test function, also from a slot or a modal loop the test set off and
// from a bed destroyed as the function ends. Outside any test function nothing could be
// marked failed, so the run stops there rather than pass over the fault.
inline void failQtTest(const std::string& message) {
    if (!QTest::currentTestFunction()) qFatal("%s", message.c_str());
    QTest::qFail(message.c_str(), "scripted Ui", 0);
}

// A TestBed with the real windows on top of it. The scripted Ui answers every box, so
// the windows can be driven without anyone at the screen.
class GuiTestBed : public TestBed {
public:
    explicit GuiTestBed(const std::string& version = "1.5", int levels = 44)
        : TestBed(version, levels, failQtTest), shell(std::make_unique<gui::Shell>(*session)) {
        // The windows' controls are built once events are handled, as in the tool.
        QCoreApplication::processEvents();
    }

    // The main menu's load step; false when start-up ended the tool.
    bool startWindows() {
        const bool ok = shell->start();
        if (ok) shell->mainMenu()->show();
        return ok;
    }

    std::unique_ptr<gui::Shell> shell;
};

}  // namespace vt::test
