#pragma once

namespace vt::gui {

// Runs the tool's exit when the process ends through exit() before the tool's own exit
// ran. Qt ends the process that way, from inside whatever event loop is running, when its
// connection to the display breaks: the X server ended, or the window of the nested
// screen was closed on the desktop. The step runs from an atexit handler on the main
// thread while main's objects still live; it must not touch a window. One per process.
class ExitAtProcessEnd {
public:
    using Step = void (*)(void* context);

    // From now on the end of the process runs `step` with `context`, once.
    static void arm(Step step, void* context);
    // Nothing runs at the end of the process: the tool's own exit has run, or the objects
    // the step needs are going away.
    static void disarm();
    static bool armed();
};

}  // namespace vt::gui
