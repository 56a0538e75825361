/*
 * Checks the StatsLayout tables and the StatsValues model built on them. kList1 is the expected
 * 70-entry default list, and its place numbers index StatsLayout::places(), which maps each place
 * to a bar (group and index), a placeholder or one of two check boxes. The StatsValues tests cover
 * the defaults of a fresh object, clamping and disabled bars in setValue, the tenfold
 * running-speed box, per-group change counts, and round trips through layoutValues and
 * setLayoutValues.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/StatsLayout.h"
#include "model/StatsValues.h"

namespace vt::test {
namespace {

using Kind = StatsLayout::Place::Kind;

// The defaults as the main window's hidden list holds them.
const std::vector<std::string> kList1 = {
    "100",  "50",   "200",  "0",    "5320", "42",                               // 0-5
    "30",   "35",   "50",   "175",  "150",  "100", "100", "350",                // 6-13
    "4500", "1000", "4500", "4500",                                             // 14-17
    "40",   "50",   "30",                                                       // 18-20
    "10",   "6",    "10",   "9",    "140",  "140", "0",   "50",  "16",  "100",  // 21-30
    "~",                                                                        // 31
    "200",  "50",   "200",  "50",   "50",   "50",  "99",  "99",  "10",          // 32-40
    "~",    "~",    "~",    "~",                                                // 41-44
    "1780", "2500", "650",                                                      // 45-47
    "~",    "~",                                                                // 48-49
    "3880",                                                                     // 50
    "12",   "10",   "50",   "5",    "5",    "5",   "15",  "25",  "400", "100",  // 51-60
    "6400", "2400", "1600", "200",                                              // 61-64
    "10",   "38",   "3",                                                        // 65-67
    "1",    "0"};                                                               // 68-69

TEST(StatsLayoutTable, List1HoldsTheSeventyDefaultsInOrder) {
    // Places 0 to 69, of which 68 ("1") and 69 ("0") are the two check boxes.
    ASSERT_EQ(kList1.size(), 70u);
    const auto& list1 = StatsLayout::list1();
    for (std::size_t i = 0; i < kList1.size(); ++i) EXPECT_EQ(list1[i], kList1[i]) << "place " << i;
}

TEST(StatsLayoutTable, PlacesMapToBarsPlaceholdersAndCheckBoxes) {
    const auto& places = StatsLayout::places();
    for (int i = 0; i < StatsLayout::kPlaceCount; ++i) {
        // The placeholders are exactly the "~" entries of kList1; 68 and 69 are tested first
        // because they are check boxes, not bars.
        const bool placeholder = i == 31 || (i >= 41 && i <= 44) || i == 48 || i == 49;
        const Kind expected = i == 68       ? Kind::FreezeHurtOwner
                              : i == 69     ? Kind::CameraDestroyable
                              : placeholder ? Kind::Placeholder
                                            : Kind::Bar;
        EXPECT_EQ(places[static_cast<std::size_t>(i)].kind, expected) << "place " << i;
    }
    // A few landmarks of the order.
    struct Landmark {
        int place;
        BarGroup group;
        int index;
    };
    // Each landmark is checked both ways: places() gives the group and index of a place, and
    // placeOf maps them back to it. Placeholders 41-44, 48 and 49 sit around WeaponBlast 4 at 45
    // and 9 at 50, and the range test treats WeaponBlast 0-3, 7 and 8 as disabled.
    for (const auto& l :
         {Landmark{4, BarGroup::PlayOpt, kRunningSpeed}, Landmark{6, BarGroup::EnemyHealth, 0},
          Landmark{17, BarGroup::EnemyBoss, 3}, Landmark{20, BarGroup::EnemyOther, 2},
          Landmark{21, BarGroup::WeaponStr, 0}, Landmark{32, BarGroup::WeaponAmmo, 1},
          Landmark{45, BarGroup::WeaponBlast, 4}, Landmark{50, BarGroup::WeaponBlast, 9},
          Landmark{51, BarGroup::Items, 0}, Landmark{67, BarGroup::WhatLeft, 2}}) {
        const auto& p = places[static_cast<std::size_t>(l.place)];
        EXPECT_EQ(p.group, l.group) << l.place;
        EXPECT_EQ(p.index, l.index) << l.place;
        EXPECT_EQ(StatsLayout::placeOf(l.group, l.index), l.place);
    }
}

TEST(StatsValuesStart, BoxesShowTheDefaultsRunningSpeedTenfoldAndTildes) {
    const StatsValues stats;
    const auto& places = StatsLayout::places();
    // Only places 0 to 67 are bars or placeholders; the check boxes are read through their own
    // getters below.
    for (std::size_t i = 0; i < 68; ++i) {
        const auto& p = places[i];
        // A placeholder still names a group and index, and that bar holds 0 with "~" in its box.
        if (p.kind == Kind::Placeholder) {
            EXPECT_EQ(stats.value(p.group, p.index), 0) << i;
            EXPECT_EQ(stats.boxText(p.group, p.index), "~") << i;
        } else if (i == 4) {
            EXPECT_EQ(stats.value(p.group, p.index), 5320);
            EXPECT_EQ(stats.boxText(p.group, p.index), "53200");
        } else {
            EXPECT_EQ(stats.boxText(p.group, p.index), kList1[i]) << i;
            EXPECT_EQ(std::to_string(stats.value(p.group, p.index)), kList1[i]) << i;
        }
    }
    EXPECT_TRUE(stats.freezeHurtOwner());
    EXPECT_FALSE(stats.cameraDestroyable());
    // A fresh object has run no change handling in any group.
    for (const auto& g : StatsLayout::groups()) EXPECT_EQ(stats.changeCount(g.group), 0);

    // Read in layout order before anything is touched: List1, with 0 at the placeholders.
    const auto values = stats.layoutValues();
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], kList1[i] == "~" ? 0 : std::stoi(kList1[i])) << i;
}

TEST(StatsValuesChange, OneMemberMovedRunsOnlyItsArraysHandling) {
    for (const auto& g : StatsLayout::groups()) {
        StatsValues stats;
        // Uses the group's last member; when that bar is disabled, setValue must change neither
        // its value nor any count.
        const int index = g.count - 1;
        const auto& bar = StatsLayout::bar(g.group, index);
        // Picks a value other than the current one: a bar of min 0 goes to 1, or to 0 if it
        // already holds 1.
        const int moved = bar.min + 1 == stats.value(g.group, index) ? bar.min : bar.min + 1;
        stats.setValue(g.group, index, moved);
        // The tenfold box applies only to PlayOpt index 4, the running speed.
        const int factor = g.group == BarGroup::PlayOpt && index == 4 ? 10 : 1;
        if (bar.enabled) {
            EXPECT_EQ(stats.value(g.group, index), moved) << g.barName;
            EXPECT_EQ(stats.boxText(g.group, index), std::to_string(moved * factor)) << g.barName;
        }
        for (const auto& other : StatsLayout::groups()) {
            // Only the moved group counts a change, and it counts none when the bar is disabled.
            const bool ran = other.group == g.group && bar.enabled;
            EXPECT_EQ(stats.changeCount(other.group), ran ? 1 : 0)
                << g.barName << " " << other.barName;
        }
        // The value a bar holds already: nothing runs.
        stats.setValue(g.group, index, stats.value(g.group, index));
        EXPECT_EQ(stats.changeCount(g.group), bar.enabled ? 1 : 0) << g.barName;
    }
}

TEST(StatsValuesChange, RunningSpeedBoxIsTenTimesItsBar) {
    StatsValues stats;
    // 6320 is the top of the running-speed range (7000 clamps to it below), and 5320 is the
    // default.
    for (int speed : {6320, 5320, 5987}) {
        stats.setValue(BarGroup::PlayOpt, kRunningSpeed, speed);
        EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kRunningSpeed), std::to_string(speed * 10));
    }
    // The other boxes of the row keep showing their own bars.
    EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, 3), "0");
    EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kSwearingFrequency), "42");
}

TEST(StatsValuesChange, ValuesStayWithinRangeAndDisabledBarsAtZero) {
    StatsValues stats;
    // Out-of-range input is clamped to the nearer end: 7000 to 6320, 0 up to WhatLeft 0's minimum
    // of 1, and 300 to swearing's 255.
    stats.setValue(BarGroup::PlayOpt, kRunningSpeed, 7000);
    EXPECT_EQ(stats.value(BarGroup::PlayOpt, kRunningSpeed), 6320);
    stats.setValue(BarGroup::WhatLeft, 0, 0);
    EXPECT_EQ(stats.value(BarGroup::WhatLeft, 0), 1);
    stats.setValue(BarGroup::PlayOpt, kSwearingFrequency, 300);
    EXPECT_EQ(stats.value(BarGroup::PlayOpt, kSwearingFrequency), 255);
    // Disabled WeaponBlast members refuse any value and keep 0 and "~".
    for (int index : {0, 1, 2, 3, 7, 8}) {
        stats.setValue(BarGroup::WeaponBlast, index, 500);
        EXPECT_EQ(stats.value(BarGroup::WeaponBlast, index), 0);
        EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, index), "~");
    }
    stats.setValue(BarGroup::WeaponAmmo, 0, 5);
    EXPECT_EQ(stats.value(BarGroup::WeaponAmmo, 0), 0);
    // A change of an enabled member leaves the disabled boxes their "~".
    stats.setValue(BarGroup::WeaponBlast, 9, 10);
    stats.setValue(BarGroup::WeaponAmmo, 9, 1);
    EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, 7), "~");
    EXPECT_EQ(stats.boxText(BarGroup::WeaponAmmo, 0), "~");
    EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, 9), "10");
}

TEST(StatsValuesLayout, SettingFromALayoutListSkipsPlaceholdersAndDisabledBars) {
    StatsValues stats;
    StatsValues::LayoutValues values{};
    // Place i gets i + 1, which lies inside each bar's range, so the round trip shows no clamping;
    // place 64, Items 13, gets 65.
    for (int i = 0; i < StatsLayout::kPlaceCount; ++i) values[static_cast<std::size_t>(i)] = i + 1;
    // Running speed takes 6000 instead of 5, which is far below its range; its box then shows
    // 60000.
    values[4] = 6000;
    // The check boxes are set opposite to their defaults, so the getters below show the list was
    // read.
    values[68] = 0;
    values[69] = 1;
    stats.setLayoutValues(values);
    const auto back = stats.layoutValues();
    for (std::size_t i = 0; i < back.size(); ++i) {
        const bool placeholder = kList1[i] == "~";
        // Placeholders drop their i + 1 and read back as 0; every other place returns what was
        // set.
        EXPECT_EQ(back[i], placeholder ? 0 : values[i]) << i;
    }
    EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kRunningSpeed), "60000");
    EXPECT_EQ(stats.boxText(BarGroup::WeaponAmmo, 0), "~");
    EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, 1), "~");
    EXPECT_EQ(stats.boxText(BarGroup::Items, 13), "65");
    EXPECT_FALSE(stats.freezeHurtOwner());
    EXPECT_TRUE(stats.cameraDestroyable());
}

}  // namespace
}  // namespace vt::test
