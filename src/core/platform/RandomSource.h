#pragma once

namespace vt {

// A uniform pseudo-random generator: seeded, then each draw gives the next r, 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(double seconds) = 0;
    virtual double next() = 0;
};

}  // namespace vt
