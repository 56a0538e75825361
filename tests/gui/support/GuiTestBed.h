#pragma once

#include <memory>

#include "HelpWindow.h"
#include "MainMenuForm.h"
#include "Shell.h"
#include "TestBed.h"

namespace vt::test {

// A TestBed with the real windows on top of it. The scripted Ui answers every box, so
// the windows can be driven without anyone at the screen.
class GuiTestBed : public TestBed {
public:
    explicit GuiTestBed(const std::string& version = "1.5", int levels = 44)
        : TestBed(version, levels), shell(std::make_unique<gui::Shell>(*session)) {}

    // The main menu's load step; false when start-up ended the tool.
    bool startWindows() {
        const bool ok = shell->start();
        if (ok) shell->mainMenu()->show();
        return ok;
    }

    std::unique_ptr<gui::Shell> shell;
};

}  // namespace vt::test
