/*
 * These tests check the caption table and how a caption is picked. The table has 72 entries,
 * grouped into 47 runs of consecutive entries that share one phrase. pick() seeds the random
 * source with the clock's seconds, then turns one draw r in [0, 1) into entry floor(r * 72) + 1.
 * Because of that mapping, a phrase comes up as often as its run is long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "TestDoubles.h"
#include "model/MessageCaptions.h"
#include "platform_posix/SeededRandom.h"

namespace vt::test {
namespace {

TEST(MessageCaptions, TableHasTheRunStructure) {
    // Starts of the 47 runs, in table order.
    const std::vector<int> runStarts = {1,  2,  3,  4,  7,  8,  9,  10, 11, 13, 14, 17,
                                        20, 21, 22, 23, 24, 26, 27, 29, 30, 31, 34, 36,
                                        40, 41, 44, 45, 49, 50, 51, 53, 54, 55, 58, 61,
                                        62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72};
    // Each run ends one entry before the next run starts; the last run ends at 72.
    ASSERT_EQ(runStarts.size(), 47u);
    std::set<std::string> phrases;
    for (std::size_t r = 0; r < runStarts.size(); ++r) {
        const int first = runStarts[r];
        const int last = r + 1 < runStarts.size() ? runStarts[r + 1] - 1 : 72;
        const std::string& phrase = MessageCaptions::entry(first);
        EXPECT_GE(phrase.size(), 5u) << first;
        EXPECT_LE(phrase.size(), 67u) << first;
        EXPECT_EQ(phrase.find('\r'), std::string::npos);
        for (int k = first; k <= last; ++k) EXPECT_EQ(MessageCaptions::entry(k), phrase) << k;
        if (first > 1) {
            // Two neighbouring runs never share a phrase, so each start really is a boundary.
            EXPECT_NE(MessageCaptions::entry(first - 1), phrase) << first;
        }
        EXPECT_TRUE(phrases.insert(phrase).second) << "phrase used in two runs: " << phrase;
    }
    EXPECT_EQ(phrases.size(), 47u);
    EXPECT_EQ(MessageCaptions::entry(11), "Come On...");
    EXPECT_EQ(MessageCaptions::entry(12), "Come On...");
    EXPECT_EQ(MessageCaptions::entry(40), "Holy Cow!");
    EXPECT_EQ(MessageCaptions::entry(64), "Ready For Action!");
    EXPECT_EQ(MessageCaptions::entry(72), "Where is it?");
}

TEST(MessageCaptions, EveryDrawIsSeededFromTheClockAndMapsToAnEntry) {
    FakeClock clock;
    ScriptedRandom random;
    // For example, 11.5/72 scales to 11.5, whose floor of 11 plus 1 gives entry 12; 0.999999999
    // scales to 71.99…, which gives 72.
    const std::vector<std::pair<double, int>> draws = {{0.0, 1},        {0.999999999, 72},
                                                       {10.0 / 72, 11}, {11.5 / 72, 12},
                                                       {39.0 / 72, 40}, {63.2 / 72, 64}};
    for (const auto& [r, k] : draws) {
        clock.seconds = 100 + r;
        random.draws.push_back(r);
        EXPECT_EQ(MessageCaptions::pick(clock, random), MessageCaptions::entry(k)) << r;
        // Each pick must seed with the clock's exact value before drawing.
        EXPECT_EQ(random.seeds.back(), clock.seconds);
    }
    EXPECT_EQ(random.seeds.size(), draws.size());
}

TEST(MessageCaptions, PhrasesComeAsOftenAsTheirRunIsLong) {
    // With the real generator: 36-39 about four times as often as 40.
    std::map<std::string, int> counts;
    FakeClock clock;
    SeededRandom random;
    for (int i = 0; i < 72000; ++i) {
        // Steps of 0.37 seconds give each pick a different seed.
        clock.seconds = i * 0.37;
        ++counts[MessageCaptions::pick(clock, random)];
    }
    const double four = counts[MessageCaptions::entry(36)];
    const double one = counts[MessageCaptions::entry(40)];
    const double two = counts[MessageCaptions::entry(11)];
    // The run starting at 36 covers 36 to 39, four entries against one for 40; the run at 11
    // covers 11 and 12.
    EXPECT_NEAR(four / one, 4.0, 0.8);
    EXPECT_NEAR(two / one, 2.0, 0.5);
}

}  // namespace
}  // namespace vt::test
