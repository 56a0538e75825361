/*
 * Checks the stats window's Randomize All and Original Settings commands against a TestBed whose
 * random source, clock and UI are fakes the tests load and then inspect. drawOrder lists the 69
 * targets in the order Randomize All takes its draws, expectedDraw turns one draw into the value
 * its target must hold, and actual reads that value back from the session's StatsValues. Further
 * tests pin each bar's range, a fresh seed from the clock on every press, and Original Settings
 * restoring List1 with the game values of each version while running change handling only in
 * groups whose values moved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TestBed.h"
#include "stats_section/StatsCommands.h"

namespace vt::test {
namespace {

using Target = std::pair<BarGroup, int>;  // a bar; index -1 names a check box
// Check boxes are whole pairs with index -1, so expectedDraw and actual can tell them from bars.
const Target kFreezeHurtOwner{BarGroup::PlayOpt, -1};
const Target kCameraDestroyable{BarGroup::WhatLeft, -1};

// Which value each of the 69 draws of Randomize All sets, in draw order.
std::vector<Target> drawOrder() {
    // The count is 6 + 8 + 2 + 8 health + 29 weapon bars (ammo skips index 0) + 14 items + 2 check
    // boxes = 69, which the first test asserts.
    std::vector<Target> order;
    for (int k = 0; k <= 2; ++k) {
        order.emplace_back(BarGroup::EnemyOther, k);
        order.emplace_back(BarGroup::WhatLeft, k);
    }
    for (int k = 0; k <= 3; ++k) {
        order.emplace_back(BarGroup::EnemyBoss, k);
        order.emplace_back(BarGroup::PlayOpt, k);
    }
    order.emplace_back(BarGroup::PlayOpt, kRunningSpeed);
    order.emplace_back(BarGroup::PlayOpt, kSwearingFrequency);
    for (int k = 0; k <= 7; ++k) order.emplace_back(BarGroup::EnemyHealth, k);
    for (int k = 0; k <= 9; ++k) {
        order.emplace_back(BarGroup::WeaponBlast, k);
        order.emplace_back(BarGroup::WeaponStr, k);
        if (k != 0) order.emplace_back(BarGroup::WeaponAmmo, k);
    }
    for (int k = 0; k <= 13; ++k) order.emplace_back(BarGroup::Items, k);
    order.push_back(kFreezeHurtOwner);
    order.push_back(kCameraDestroyable);
    return order;
}

// A check box gets floor(r * 2): below 0.5 gives 0, from 0.5 gives 1. A bar gets floor(r * max) +
// min, e.g. WhatLeft 0 (min 1, max 100) at r = 0.5 gives 50 + 1 = 51.
int expectedDraw(const Target& target, double r) {
    if (target.second < 0) return static_cast<int>(std::floor(r * 2));
    const auto& bar = StatsLayout::bar(target.first, target.second);
    // Running speed spans 1000 from its min instead of using its max: r = 0.5 gives 500 + 5320 =
    // 5820.
    const bool runningSpeed = target.first == BarGroup::PlayOpt && target.second == 4;
    return static_cast<int>(std::floor(r * (runningSpeed ? 1000 : bar.max))) + bar.min;
}

// Check boxes read as 0 or 1 so they compare with expectedDraw's floor(r * 2).
int actual(const StatsValues& stats, const Target& target) {
    if (target == kFreezeHurtOwner) return stats.freezeHurtOwner() ? 1 : 0;
    if (target == kCameraDestroyable) return stats.cameraDestroyable() ? 1 : 0;
    return stats.value(target.first, target.second);
}

std::string name(const Target& t) {
    return StatsLayout::group(t.first).barName + std::string("(") + std::to_string(t.second) + ")";
}

TEST(RandomizeAll, EachDrawGoesToItsBarInTheFixedOrder) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    const auto order = drawOrder();
    ASSERT_EQ(order.size(), 69u);
    // 69 distinct numbers, spread over [0, 1) out of order; the check boxes get one of each.
    std::vector<double> draws;
    // 29 and 69 share no factor, so n * 29 mod 69 visits each of 0..68 once; n = 1 gives 29.5 /
    // 69, about 0.43.
    for (int n = 0; n < 69; ++n) draws.push_back(((n * 29) % 69 + 0.5) / 69.0);
    // Freeze-hurt-owner gets floor(0.5) = 0 and camera-destroyable floor(1.5) = 1, matching the
    // checks after the loop.
    draws[67] = 0.25;
    draws[68] = 0.75;
    bed.random.draws.assign(draws.begin(), draws.end());
    // Draws past the 69 queued would take this value, and the draw count below fails on them.
    bed.random.fallback = 0.999;
    bed.clock.seconds = 3723.5;

    StatsCommands::randomizeAll(*bed.session);

    EXPECT_EQ(bed.random.drawCount, 69);
    EXPECT_EQ(bed.random.seeds, std::vector<double>{3723.5});
    const StatsValues& stats = bed.session->stats;
    // Draw n must land on order[n]; failures name the 1-based draw and its target.
    for (std::size_t n = 0; n < order.size(); ++n)
        EXPECT_EQ(actual(stats, order[n]), expectedDraw(order[n], draws[n]))
            << "draw " << n + 1 << " " << name(order[n]);
    EXPECT_FALSE(stats.freezeHurtOwner());
    EXPECT_TRUE(stats.cameraDestroyable());
    // WeaponAmmo 0 is not in the draw order, so it keeps 0 and "~".
    EXPECT_EQ(stats.value(BarGroup::WeaponAmmo, 0), 0);
    EXPECT_EQ(stats.boxText(BarGroup::WeaponAmmo, 0), "~");
    EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kRunningSpeed),
              std::to_string(stats.value(BarGroup::PlayOpt, kRunningSpeed) * 10));
    EXPECT_EQ(stats.boxText(BarGroup::Items, 10), std::to_string(stats.value(BarGroup::Items, 10)));
    // The hourglass for the length of the command.
    const std::vector<std::pair<Window, bool>> busy = {{Window::Stats, true},
                                                       {Window::Stats, false}};
    EXPECT_EQ(bed.ui.busyChanges, busy);
}

TEST(RandomizeAll, ValuesStayWithinEachBarsRule) {
    struct Case {
        double r;
        int swearing;      // ActorsBar_PlayOpt(5), 0 .. 254 whatever the game version
        int runningSpeed;  // 5320 .. 6319
        int whatLeftLow;   // WhatLeftBar(0) and (1): 1 .. 100
        int checkBoxes;
    };
    // Each r feeds every draw through the fallback. 0.4999 and 0.5 straddle the check-box
    // threshold; swearing (max 255) at 0.9999999 is floor(254.99997) = 254, and WhatLeft at the
    // same r gives 99 + 1 = 100.
    for (const Case& c : {Case{0.0, 0, 5320, 1, 0}, Case{0.4999, 127, 5819, 50, 0},
                          Case{0.5, 127, 5820, 51, 1}, Case{0.9999999, 254, 6319, 100, 1}}) {
        TestBed bed("1.5");
        ASSERT_TRUE(bed.start());
        bed.random.fallback = c.r;
        StatsCommands::randomizeAll(*bed.session);
        const StatsValues& stats = bed.session->stats;
        EXPECT_EQ(stats.value(BarGroup::PlayOpt, kSwearingFrequency), c.swearing) << c.r;
        EXPECT_EQ(stats.value(BarGroup::PlayOpt, kRunningSpeed), c.runningSpeed) << c.r;
        EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kRunningSpeed),
                  std::to_string(c.runningSpeed * 10))
            << c.r;
        EXPECT_EQ(stats.value(BarGroup::WhatLeft, 0), c.whatLeftLow) << c.r;
        EXPECT_EQ(stats.value(BarGroup::WhatLeft, 1), c.whatLeftLow) << c.r;
        EXPECT_EQ(stats.freezeHurtOwner() ? 1 : 0, c.checkBoxes) << c.r;
        EXPECT_EQ(stats.cameraDestroyable() ? 1 : 0, c.checkBoxes) << c.r;
        // Under the general rule no bar of minimum 0 reaches its maximum.
        for (const auto& g : StatsLayout::groups()) {
            for (int i = 0; i < g.count; ++i) {
                const auto& bar = StatsLayout::bar(g.group, i);
                const int value = stats.value(g.group, i);
                if (!bar.enabled) {
                    EXPECT_EQ(value, 0);
                    EXPECT_EQ(stats.boxText(g.group, i), "~");
                    continue;
                }
                EXPECT_GE(value, bar.min) << g.barName << i;
                // Bars with a nonzero min add it after the draw, so they can reach max (WhatLeft
                // gives 100 of 100); only the lower bound holds for them.
                if (bar.min != 0) continue;
                EXPECT_LT(value, bar.max) << g.barName << i << " r " << c.r;
                // For r = 0.9999999, floor(r * max) is max - 1, the highest a draw can give.
                if (c.r > 0.99) {
                    EXPECT_EQ(value, bar.max - 1) << g.barName << i;
                }
            }
        }
    }
}

TEST(RandomizeAll, SeedsFromTheTimeOfDayAtEveryPress) {
    TestBed bed;
    ASSERT_TRUE(bed.start());
    bed.clock.seconds = 100.25;
    StatsCommands::randomizeAll(*bed.session);
    bed.clock.seconds = 86399.5;
    StatsCommands::randomizeAll(*bed.session);
    EXPECT_EQ(bed.random.seeds, (std::vector<double>{100.25, 86399.5}));
    // Two presses take 69 draws each.
    EXPECT_EQ(bed.random.drawCount, 138);
    EXPECT_FALSE(bed.ui.busy(Window::Stats));
}

// The Plutonium Pack's own values: the swearing frequency, the freezer's strength and the
// shrinker's blast radius; 1.3D's are those of List1.
TEST(OriginalSettings, RestoresList1AfterRandomizeWithTheGameValuesOfTheVersion) {
    struct Case {
        const char* version;
        int swearing;
        int freezer;
        int shrinker;
    };
    for (const Case& c :
         {Case{"1.3D", 42, 16, 650}, Case{"1.4", 100, 20, 680}, Case{"1.5", 100, 20, 680}}) {
        TestBed bed(c.version);
        ASSERT_TRUE(bed.start());
        // A Randomize All at 0.61 first moves the bars off their defaults, which the assert
        // confirms for EnemyBoss 0.
        bed.random.fallback = 0.61;
        StatsCommands::randomizeAll(*bed.session);
        StatsValues& stats = bed.session->stats;
        ASSERT_NE(stats.value(BarGroup::EnemyBoss, 0), 4500);
        const auto busyBefore = bed.ui.busyChanges.size();

        // A second press must give the same result from values that are already restored.
        for (int press = 0; press < 2; ++press) {
            StatsCommands::originalSettings(*bed.session);
            const auto values = stats.layoutValues();
            const auto& list1 = StatsLayout::list1();
            // Places 5, 29 and 47 of the layout list hold swearing, freezer strength and shrinker
            // blast radius, as the box checks below confirm; every other place must equal List1,
            // with 0 for "~".
            const std::map<std::size_t, int> gameValues = {
                {5, c.swearing}, {29, c.freezer}, {47, c.shrinker}};
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (gameValues.count(i)) {
                    EXPECT_EQ(values[i], gameValues.at(i)) << c.version << " place " << i;
                    continue;
                }
                EXPECT_EQ(values[i], list1[i] == "~" ? 0 : std::stoi(list1[i]))
                    << c.version << " place " << i;
            }
            EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kSwearingFrequency),
                      std::to_string(c.swearing));
            EXPECT_EQ(stats.boxText(BarGroup::WeaponStr, kFreezerStrength),
                      std::to_string(c.freezer));
            EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, kShrinkerBlastRadius),
                      std::to_string(c.shrinker));
            // 53200 is List1's 5320 shown tenfold; WeaponBlast 8 is disabled and stays "~".
            EXPECT_EQ(stats.boxText(BarGroup::PlayOpt, kRunningSpeed), "53200");
            EXPECT_EQ(stats.boxText(BarGroup::EnemyBoss, 0), "4500");
            EXPECT_EQ(stats.boxText(BarGroup::WeaponBlast, 8), "~");
            EXPECT_TRUE(stats.freezeHurtOwner());
            EXPECT_FALSE(stats.cameraDestroyable());
        }
        // No draw, no pointer change, no message.
        EXPECT_EQ(bed.random.drawCount, 69);
        EXPECT_EQ(bed.ui.busyChanges.size(), busyBefore);
        EXPECT_TRUE(bed.ui.boxes.empty());
    }
}

TEST(OriginalSettings, UnchangedBarsRunNoChangeHandling) {
    // With 1.3D the game values equal List1, so Items 3 is the only bar that differs from the
    // defaults.
    TestBed bed("1.3D");
    ASSERT_TRUE(bed.start());
    StatsValues& stats = bed.session->stats;
    stats.setValue(BarGroup::Items, 3, 77);
    const int itemsBefore = stats.changeCount(BarGroup::Items);
    StatsCommands::originalSettings(*bed.session);
    // Moving Items 3 back from 77 counts one more change for Items, and groups already at their
    // defaults count none.
    EXPECT_EQ(stats.changeCount(BarGroup::Items), itemsBefore + 1);
    for (const auto& g : StatsLayout::groups())
        if (g.group != BarGroup::Items) {
            EXPECT_EQ(stats.changeCount(g.group), 0) << g.barName;
        }
}

}  // namespace
}  // namespace vt::test
