/*
 * A Clock that reads the system's local time of day.
 */
#pragma once

#include "platform/Clock.h"

namespace vt {

class SystemClock : public Clock {
public:
    double secondsSinceMidnight() override;
};

}  // namespace vt
