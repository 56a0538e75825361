#pragma once

#include <string>

namespace vt {

// The process environment; an unset variable reads as the empty text.
class Environment {
public:
    virtual ~Environment() = default;
    virtual std::string get(const std::string& name) = 0;
};

}  // namespace vt
