/*
 * Checks how a hand is judged, using two tables of racks written as text. The first passes single
 * upper rows to Group and asks whether they split into sets and runs. The second passes whole
 * racks to Finnished, together with a closing slot and an indicator, and expects either a way of
 * finishing or none. In the text an underscore is an empty slot, W a wild tile, and a slash begins
 * the lower row.
 */
#include "games/okey/rules/finishing.h"

#include <gtest/gtest.h>

#include "games/okey/fixtures/positions.h"

namespace velmora::okey::test {
namespace {

TEST(Group, ReadsSetsAndRunsFromTheLeft) {
    // The hundreds give the colour and the rest the number, so 407 is a 7 of the fourth colour. An
    // empty row counts as split. The row 105 205 305 405 407 408 409 needs the set of four, while
    // 105 205 305 405 406 407 must stop at three so that 405 can begin the run. Both lengths have
    // to be tried.
    const std::pair<const char*, bool> rows[] = {
        {"", true},
        {"_ 105 205 305 _ _ 407 408 409", true},
        {"105 205 305 405 406 407", true},
        {"105 205 305 405 407 408 409", true},
        {"105 205 105", false},
        {"105 106 _ 107", false},
        {"101 102 103 104 204 304", true},
        {"_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ 105 106", false},
        // The 1 may follow the 13, and nothing may follow that.
        {"112 113 101", true},
        {"113 101 102", false},
        {"112 113 101 W", false},
        {"101 113 112", true},
        {"102 101 113", false},
        {"101 213 212", false},
        // Wilds in front.
        {"W 113 101", true},
        {"W 113 112", true},
        {"W 102 101", true},
        {"W 101 102 103", false},
        {"101 102 103 W", true},
        {"W W 105 106 107", true},
        {"W W 105 107", false},
        {"W W 105 205", true},
        {"W W 102 103", false},
        {"W W 112 111", true},
        {"W W 113 112", false},
        // What begins like a set is not read as a run.
        {"105 W W 108 109", false},
        {"109 108 W W 105", true},
        {"W 105 W 107 108", false},
    };
    for (const auto& [row, splits] : rows) EXPECT_EQ(Group(valueRackOf(row).row(Row::Upper)), splits) << row;
}

TEST(Finnished, JudgesTheRackAsItIsLaidOut) {
    using enum FinishWay;
    // The okey is the red 8, and the closing tile stands in the last slot.
    const std::pair<const char*, std::optional<FinishWay>> racks[] = {
        {"_ _ 101 102 103 104 105 106 107 108 109 110 111 112 113 101", OneColour},
        {"/ 408 213 212 211 210 209 208 207 206 205 204 203 202 201", OneColour},
        {"_ _ _ 408 1408 303 304 305 306 307 308 309 310 311 312 313 301", OneColour},
        {"101 102 103 104 105 106 107 / 108 109 110 111 112 113 101", SetsAndRuns},
        {"101 102 103 104 105 106 107 108 109 110 111 112 113 201", {}},
        {"_ _ 101 101 203 203 305 305 500 500 109 408 211 1211 313 313", Pairs},
        {"_ 101 101 203 203 305 305 402 402 109 109 211 211 _ 313 313", Pairs},
        {"_ _ 101 101 203 203 305 305 402 402 109 109 211 211 313 _ 313", {}},
        {"101 203 _ 305 402 109 211 408 / 101 203 _ 305 402 109 211 313", Pairs},
        {"101 203 305 402 109 211 313 / 101 203 305 402 109 313 211", {}},
        // A false joker is a red 8 and nothing else.
        {"406 407 500 409 _ 101 201 301 / 105 106 107 1108 _ 213 212 211", SetsAndRuns},
        {"306 307 500 309 _ 101 201 301 / 105 106 107 108 _ 213 212 211", {}},
        {"101 102 103", {}},
    };
    for (const auto& [text, way] : racks) {
        Rack rack = rackOf(text);
        // The closing tile must not count towards the hand. 1410 fits none of the groups above, so
        // a way can be found only from the other tiles.
        rack[lower(16)] = tile(1410);
        EXPECT_EQ(Finnished(rack, lower(16), tile(407)), way) << text;
    }
}

}  // namespace
}  // namespace velmora::okey::test
