#pragma once

#include <string>

#include "platform/Clock.h"
#include "platform/RandomSource.h"

namespace vt {

// The captions of the tool's message boxes: a fixed table of 72 entries holding 47
// phrases, drawn afresh before every box.
class MessageCaptions {
public:
    static constexpr int kEntryCount = 72;

    // The phrase of entry k, 1 to 72.
    static const std::string& entry(int k);

    // Seeds the generator from the time of day, draws r and gives entry Int(r * 72) + 1.
    static const std::string& pick(Clock& clock, RandomSource& random);
};

}  // namespace vt
