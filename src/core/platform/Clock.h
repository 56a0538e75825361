#pragma once

namespace vt {

// Time of day.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, with their fraction.
    virtual double secondsSinceMidnight() = 0;
};

}  // namespace vt
