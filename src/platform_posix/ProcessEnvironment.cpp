/*
 * Reads variables from the process environment; an unset one reads as empty.
 */
#include "platform_posix/ProcessEnvironment.h"

#include <cstdlib>

namespace vt {

std::string ProcessEnvironment::get(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

}  // namespace vt
