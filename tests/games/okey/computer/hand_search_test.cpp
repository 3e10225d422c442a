/*
 * Checks which split of a hand IsFinnished finds and which tile it leaves over. Both tests send
 * tiles as text through search() and compare the groups, in the order found, with a written
 * answer, so they pin the choice among several valid splits and not just whether one exists. With
 * Closing::Chosen the given tiles must split completely, while with Closing::ToBeChosen one of
 * them is set aside to close.
 */
#include "games/okey/computer/hand_search.h"

#include <gtest/gtest.h>

#include "games/okey/fixtures/positions.h"

namespace velmora::okey::test {
namespace {

std::string search(const char* tiles, Closing closing) {
    const std::optional<Grouping> found = IsFinnished(values(tiles), closing);
    if (!found) return "none";
    return toText(found->Finnish) + (found->closing ? " + " + toText({&*found->closing, 1}) : "");
}

TEST(HandSearch, TakesTheFirstGroupThatLetsTheRestSplit) {
    // A run may pass from 13 to 1 but ends there: 112 113 101 is a group, 113 101 102 is not.
    const std::pair<const char*, const char*> cases[] = {
        {"101 102 103 104 205 305 306 307 308 405 410 411 412 W",
         "101 102 103 104 W 205 305 405 306 307 308 410 411 412"},
        {"101 102 103 104 105 205 305", "101 102 103 104 105 205 305"},
        {"101 112 113", "112 113 101"},
        {"101 111 113 W", "111 W 113 101"},
        {"101 110 111 112 113", "110 111 112 113 101"},
        {"101 102 113", "none"},
        {"111 112 113 W", "111 112 113 W"},
        {"111 112 113 W W", "W W 111 112 113"},
        {"112 113 W W", "W W 112 113"},
        {"113 W W", "W W 113"},
        {"105 205 W W", "105 205 W W"},
        {"105 205 305 W", "105 205 305 W"},
        {"105 105 205", "none"},
        // A set of three leaves the colour that a run needs.
        {"105 205 305 405 406 407", "105 205 305 405 406 407"},
        {"105 205 206 207 305 405", "105 305 405 205 206 207"},
        {"105 205 305 306 307 405", "105 205 405 305 306 307"},
        // Two okeys go into a run of three together, so it cannot leave them for later.
        {"101 102 103 309 W W", "none"},
        {"101 112 113 309 W W", "none"},
    };
    for (const auto& [tiles, grouping] : cases) EXPECT_EQ(search(tiles, Closing::Chosen), grouping) << tiles;
}

TEST(HandSearch, SetsOneTileAside) {
    // In the first row 101 could close as well, but 104 is expected. The last row is five runs of
    // three: whichever tile goes, two of its run are left without a group.
    const std::pair<const char*, const char*> cases[] = {
        {"101 102 103 104", "101 102 103 + 104"},
        {"101 205 206 207", "205 206 207 + 101"},
        {"101 102 103 209 311 312 313", "101 102 103 311 312 313 + 209"},
        {"101 102 103 105 106 107 209 210 211 301 302 303 405 406 407", "none"},
    };
    for (const auto& [tiles, grouping] : cases) EXPECT_EQ(search(tiles, Closing::ToBeChosen), grouping) << tiles;
}

}  // namespace
}  // namespace velmora::okey::test
