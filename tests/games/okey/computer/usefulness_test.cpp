/*
 * Pins the scores that FindQuef gives a tile within a hand, and the margin by which ToGet wants an
 * offer to beat the hand's worst tile. The scored tile is itself part of the hand, and seen tiles
 * lower its score as they can no longer be drawn.
 */
#include "games/okey/computer/usefulness.h"

#include <gtest/gtest.h>

#include "games/okey/fixtures/positions.h"

namespace velmora::okey::test {
namespace {

constexpr auto kHand = "101 102 103 205 209 211 304 305 306 313 401 405 410 412";

TEST(Usefulness, AddsUpRunsSetsAndSupply) {
    struct Case {
        const char* tile;
        const char* hand;
        const char* seen;
        int score;
    };
    // Rows are best read in pairs. A twin takes 100 off: 107 falls from 14 to -86. A second way to
    // complete a group adds 100: 107 108 109 gives 204, and with 108 and 109 doubled 304. The 1
    // follows the 13, so 101 beside 112 113 gets 182, but 102 beside 113 gets just 12.
    const Case cases[] = {
        {"305", kHand, "105 303 303 307", 340},
        {"313", kHand, "105 303 303 307", 12},
        {"W", "W", "", 10000},
        {"107", "107", "", 14},
        {"107", "107 107", "", -86},
        {"107", "107", "105 106 107 108 108 207 W", 9},
        {"107", "107 108", "109", 63},
        {"107", "105 107 109", "106", 63},
        // Around the 13 and the 1.
        {"102", "102 113", "", 12},
        {"101", "101 102", "", 62},
        {"101", "101 112 113", "", 182},
        {"112", "101 112", "", 44},
        {"113", "101 113", "", 52},
        // One run, and the ways to have two.
        {"107", "107 108 109", "", 204},
        {"107", "107 108 108 109 109", "", 304},
        {"107", "106 107 108 109", "", 264},
        {"107", "106 107 108 108 109", "", 364},
        {"107", "105 106 107 108 109", "", 394},
        {"107", "105 105 106 106 107", "", 304},
        {"107", "105 106 106 107 108", "", 364},
        {"107", "106 106 107 108 108", "", 334},
        // Sets.
        {"107", "107 207", "", 62},
        {"107", "107 207 207", "", 162},
        {"107", "107 207 307 407", "407", 153},
        {"107", "107 207 207 307 307", "", 62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindQuef(values(c.hand), values(c.tile)[0], values(c.seen)), c.score) << c.tile << " in " << c.hand;
    }
}

TEST(Usefulness, AnOfferMustBeatTheWorstTileClearly) {
    // In the last two rows the seen tiles are neighbours of 107 in its own colour, so they weaken
    // a tile of the hand and not the offered 307. Once both 108s are gone too, the gap is wide
    // enough.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {kHand, "W", "", true},
        {kHand, "210", "", true},
        {kHand, "107", "", false},
        {"105 311", "107", "", true},
        {"105 311", "107", "106", false},
        // An offer below 30 will not do even beside a twin, which is worth less than nothing.
        {"311 311", "107", "", false},
        // Above 100, six points more are enough.
        {"107 207", "307", "105 105 106 106", false},
        {"107 207", "307", "105 105 106 106 108 108", true},
    };
    for (const auto& [hand, offered, seen, taken] : cases) {
        EXPECT_EQ(ToGet(values(hand), values(offered)[0], values(seen)), taken) << offered << " for " << hand;
    }
}

}  // namespace
}  // namespace velmora::okey::test
