#pragma once

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramLauncher.h"
#include "platform/RandomSource.h"
#include "platform/Screen.h"
#include "platform/Ui.h"

namespace vt {

// The ports through which the core reaches the user and the machine.
struct Platform {
    Ui& ui;
    FileSystem& fs;
    Environment& env;
    Clock& clock;
    RandomSource& random;
    ProgramLauncher& launcher;
    Screen& screen;
    HelpViewer& help;
};

}  // namespace vt
