/*
 * An Environment that is backed by the real process environment variables.
 */
#pragma once

#include "platform/Environment.h"

namespace vt {

class ProcessEnvironment : public Environment {
public:
    std::string get(const std::string& name) override;
};

}  // namespace vt
