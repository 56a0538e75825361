#pragma once

#include "platform/ProgramLauncher.h"

namespace vt {

// Starts a program by its path, with no arguments and no shell. It starts in the tool's
// current folder, as every child does, not in the folder of its program file.
class PosixProgramLauncher : public ProgramLauncher {
public:
    bool start(const std::string& path) override;
};

}  // namespace vt
