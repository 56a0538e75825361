#pragma once

#include "platform/ProgramLauncher.h"

namespace vt {

// Starts a program by its path, with no arguments and no shell, in its own folder.
class PosixProgramLauncher : public ProgramLauncher {
public:
    bool start(const std::string& path) override;
};

}  // namespace vt
