#pragma once

#include <cstdint>
#include <random>

#include "platform/RandomSource.h"

namespace vt {

// Uniform draws from a Mersenne twister, seeded from the bits of the time of day.
class SeededRandom : public RandomSource {
public:
    void seed(double seconds) override;
    double next() override;

private:
    std::mt19937_64 engine_{0};
};

}  // namespace vt
