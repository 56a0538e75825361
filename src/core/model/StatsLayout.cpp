/*
 * Describes the fixed 70-place layout. table() holds each group's bars, and groups() gives each
 * group its member count and first place. places() walks every group's members from that first
 * place, marking enabled bars as Bar and disabled ones as Placeholder, and then gives the last two
 * places to the check boxes. list1() turns each place into its default text. The counts in
 * groups() must equal the bars pushed in table(), since places() reads bar(g, i) for every i below
 * count and bar() checks the index.
 */
#include "model/StatsLayout.h"

#include <vector>

namespace vt {

namespace {

using Bar = StatsLayout::Bar;

// Members in array order, with their ranges and start values.
struct Table {
    // One vector per BarGroup, indexed by the enum's value.
    std::array<std::vector<Bar>, kBarGroupCount> bars;
};

Bar make(int min, int max, int smallChange, int largeChange, int start) {
    return Bar{min, max, smallChange, largeChange, true, start};
}

// The 0..0 range makes setValue clamp anything to 0, and start 0 keeps the value there.
Bar disabled() {
    return Bar{0, 0, 1, 10, false, 0};
}

const Table& table() {
    // Built once, on the first call of bar().
    static const Table t = [] {
        Table out;
        auto& playOpt = out.bars[static_cast<int>(BarGroup::PlayOpt)];
        for (int start : {100, 50, 200, 0}) playOpt.push_back(make(0, 999, 1, 10, start));
        // This member's start, 5320, is the running speed that list1 gives as the bar holds it.
        playOpt.push_back(make(5320, 6320, 10, 100, 5320));
        playOpt.push_back(make(0, 255, 1, 10, 42));

        for (int start : {30, 35, 50, 175, 150, 100, 100, 350})
            out.bars[static_cast<int>(BarGroup::EnemyHealth)].push_back(make(0, 999, 1, 10, start));
        for (int start : {4500, 1000, 4500, 4500})
            out.bars[static_cast<int>(BarGroup::EnemyBoss)].push_back(
                make(0, 9999, 10, 100, start));
        for (int start : {40, 50, 30})
            out.bars[static_cast<int>(BarGroup::EnemyOther)].push_back(make(0, 999, 1, 10, start));
        for (int start : {10, 6, 10, 9, 140, 140, 0, 50, 16, 100})
            out.bars[static_cast<int>(BarGroup::WeaponStr)].push_back(make(0, 999, 1, 10, start));

        auto& ammo = out.bars[static_cast<int>(BarGroup::WeaponAmmo)];
        // Member 0 is disabled, so place 31 is a placeholder and list1 shows "~" there.
        ammo.push_back(disabled());
        for (int start : {200, 50, 200, 50, 50, 50, 99, 99, 10})
            ammo.push_back(make(0, 999, 1, 10, start));

        auto& blast = out.bars[static_cast<int>(BarGroup::WeaponBlast)];
        // Members 0 to 3 and 7 to 8 are disabled: places 41 to 44, 48 and 49. With ammo's member 0
        // these make the seven placeholders.
        for (int i = 0; i < 4; ++i) blast.push_back(disabled());
        blast.push_back(make(0, 9999, 10, 100, 1780));
        blast.push_back(make(0, 9999, 10, 100, 2500));
        blast.push_back(make(0, 999, 1, 10, 650));
        blast.push_back(disabled());
        blast.push_back(disabled());
        blast.push_back(make(0, 9999, 10, 100, 3880));

        auto& items = out.bars[static_cast<int>(BarGroup::Items)];
        for (int start : {12, 10, 50, 5, 5, 5, 15, 25, 400, 100})
            items.push_back(make(0, 999, 1, 10, start));
        for (int start : {6400, 2400, 1600}) items.push_back(make(0, 9999, 10, 100, start));
        items.push_back(make(0, 999, 1, 10, 200));

        auto& left = out.bars[static_cast<int>(BarGroup::WhatLeft)];
        // The first two members have a minimum of 1, so setValue never lets them fall to 0.
        left.push_back(make(1, 100, 1, 10, 10));
        left.push_back(make(1, 100, 1, 10, 38));
        left.push_back(make(0, 255, 1, 10, 3));
        return out;
    }();
    return t;
}

}  // namespace

const std::array<StatsLayout::Group, kBarGroupCount>& StatsLayout::groups() {
    // The rows must follow the BarGroup values, since group() indexes this array by the enum. Each
    // firstPlace is the previous row's firstPlace plus its count (0, 6, 14, ... 65). The counts
    // add up to 68, so places 68 and 69 belong to no group.
    static const std::array<Group, kBarGroupCount> g = {{
        {BarGroup::PlayOpt, "ActorsBar_PlayOpt", "Actors_PlayOpt", 6, 0},
        {BarGroup::EnemyHealth, "ActorsBar_EnemyHealth", "Actors_EnemyHealth", 8, 6},
        {BarGroup::EnemyBoss, "ActorsBar_EnemyBoss", "Actors_EnemyBoss", 4, 14},
        {BarGroup::EnemyOther, "ActorsBar_EnemyOther", "Actors_EnemyOther", 3, 18},
        {BarGroup::WeaponStr, "WeaponsBar_Str", "Weapons_Str", 10, 21},
        {BarGroup::WeaponAmmo, "WeaponsBar_Ammo", "Weapons_Ammo", 10, 31},
        {BarGroup::WeaponBlast, "WeaponsBar_Blast", "Weapons_Blast", 10, 41},
        {BarGroup::Items, "ActorsBar_Items", "Actors_Items", 14, 51},
        {BarGroup::WhatLeft, "WhatLeftBar", "WhatsLeft", 3, 65},
    }};
    return g;
}

const StatsLayout::Group& StatsLayout::group(BarGroup g) {
    return groups()[static_cast<std::size_t>(g)];
}

int StatsLayout::memberCount(BarGroup g) {
    return group(g).count;
}

const StatsLayout::Bar& StatsLayout::bar(BarGroup g, int index) {
    // An index outside the group's members throws std::out_of_range.
    return table().bars[static_cast<std::size_t>(g)].at(static_cast<std::size_t>(index));
}

int StatsLayout::placeOf(BarGroup g, int index) {
    // No range check: Items index 2 gives 51 + 2 = 53.
    return group(g).firstPlace + index;
}

const std::array<StatsLayout::Place, StatsLayout::kPlaceCount>& StatsLayout::places() {
    static const auto p = [] {
        std::array<Place, kPlaceCount> out{};
        for (const auto& g : groups()) {
            for (int i = 0; i < g.count; ++i) {
                Place& place = out[static_cast<std::size_t>(g.firstPlace + i)];
                place.group = g.group;
                place.index = i;
                // A disabled bar takes its place as a placeholder.
                place.kind = bar(g.group, i).enabled ? Place::Kind::Bar : Place::Kind::Placeholder;
            }
        }
        // These two places belong to no group and stay default Placeholder until here.
        out[kFreezeHurtOwnerPlace].kind = Place::Kind::FreezeHurtOwner;
        out[kCameraDestroyablePlace].kind = Place::Kind::CameraDestroyable;
        return out;
    }();
    return p;
}

const std::array<std::string, StatsLayout::kPlaceCount>& StatsLayout::list1() {
    static const auto values = [] {
        std::array<std::string, kPlaceCount> out;
        const auto& all = places();
        for (std::size_t i = 0; i < all.size(); ++i) {
            switch (all[i].kind) {
                case Place::Kind::Bar:
                    // Example: place 9 is EnemyHealth member 3 (firstPlace 6), whose start is 175,
                    // so the text is "175".
                    out[i] = std::to_string(bar(all[i].group, all[i].index).start);
                    break;
                case Place::Kind::Placeholder:
                    out[i] = "~";
                    break;
                case Place::Kind::FreezeHurtOwner:
                    // These defaults are what StatsValues' constructor turns into its two check
                    // boxes.
                    out[i] = "1";
                    break;
                case Place::Kind::CameraDestroyable:
                    out[i] = "0";
                    break;
            }
        }
        return out;
    }();
    return values;
}

}  // namespace vt
