#pragma once

#include <array>
#include <string>

#include "model/BarGroup.h"

namespace vt {

// The 63 `define` lines of USER.CON that take the Stats section's values, in the order
// in which a line is tried against them.
class DefineTable {
public:
    static constexpr int kRowCount = 63;

    struct Row {
        enum class Source { Box, CameraSwitch, FreezerSwitch };
        const char* name;
        Source source;
        BarGroup group;  // the value box for Source::Box
        int index;
    };

    static const std::array<Row, kRowCount>& rows();
};

}  // namespace vt
