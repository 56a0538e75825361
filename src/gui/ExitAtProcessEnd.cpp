#include "ExitAtProcessEnd.h"

#include <cstdlib>

namespace vt::gui {

namespace {

// Plain pointers: nothing here is destroyed at process end, whatever the order in which
// the other static objects go.
ExitAtProcessEnd::Step armedStep = nullptr;
void* armedContext = nullptr;
bool registered = false;

extern "C" void runArmedStep() {
    const ExitAtProcessEnd::Step step = armedStep;
    void* const context = armedContext;
    ExitAtProcessEnd::disarm();
    if (step) step(context);
}

}  // namespace

void ExitAtProcessEnd::arm(Step step, void* context) {
    if (!registered) registered = std::atexit(runArmedStep) == 0;
    armedStep = step;
    armedContext = context;
}

void ExitAtProcessEnd::disarm() {
    armedStep = nullptr;
    armedContext = nullptr;
}

bool ExitAtProcessEnd::armed() {
    return registered && armedStep != nullptr;
}

}  // namespace vt::gui
