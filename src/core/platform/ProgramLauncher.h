#pragma once

#include <string>

namespace vt {

// Starts another program by the path of its file, in a normal window, without waiting.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool start(const std::string& path) = 0;
};

}  // namespace vt
