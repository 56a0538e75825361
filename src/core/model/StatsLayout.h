#pragma once

#include <array>
#include <string>

#include "model/BarGroup.h"

namespace vt {

// The fixed order of the 70 gameplay values shared by the defaults, the template buffer
// and the template files, with every bar's range and its default.
class StatsLayout {
public:
    static constexpr int kPlaceCount = 70;
    static constexpr int kFreezeHurtOwnerPlace = 68;
    static constexpr int kCameraDestroyablePlace = 69;

    struct Bar {
        int min = 0;
        int max = 0;
        int smallChange = 1;
        int largeChange = 10;
        bool enabled = true;
        int start = 0;  // the value the bar starts with (List1's; 0 for a disabled bar)
    };

    struct Place {
        enum class Kind { Bar, Placeholder, FreezeHurtOwner, CameraDestroyable };
        Kind kind = Kind::Placeholder;
        BarGroup group = BarGroup::PlayOpt;
        int index = 0;  // member of the bar array
    };

    struct Group {
        BarGroup group;
        const char* barName;  // e.g. "ActorsBar_PlayOpt"
        const char* boxName;  // e.g. "Actors_PlayOpt"
        int count;            // members
        int firstPlace;       // StatsLayout index of member 0
    };

    static int memberCount(BarGroup group);
    static const Bar& bar(BarGroup group, int index);
    static const Group& group(BarGroup group);
    static const std::array<Group, kBarGroupCount>& groups();
    static const std::array<Place, kPlaceCount>& places();
    // The defaults, List1: "~" at the seven placeholders, the running speed as the bar
    // holds it (5320), not its box's tenfold value.
    static const std::array<std::string, kPlaceCount>& list1();
    // The place of a bar in the layout.
    static int placeOf(BarGroup group, int index);
};

}  // namespace vt
