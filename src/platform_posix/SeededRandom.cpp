#include "platform_posix/SeededRandom.h"

#include <cstring>

namespace vt {

void SeededRandom::seed(double seconds) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seconds, "double is 64 bits");
    std::memcpy(&bits, &seconds, sizeof bits);
    engine_.seed(bits);
}

double SeededRandom::next() {
    // 53 random bits give every double of [0, 1) on the grid of 2^-53, never 1.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace vt
