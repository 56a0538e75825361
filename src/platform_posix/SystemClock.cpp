/*
 * Gives the local time of day in seconds, from the wall clock with microseconds.
 */
#include "platform_posix/SystemClock.h"

#include <sys/time.h>

#include <ctime>

namespace vt {

double SystemClock::secondsSinceMidnight() {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    // 01:02:03.5 local time gives 3723.5.
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_usec / 1e6;
}

}  // namespace vt
