/*
 * Checks the lists of numbers that tell a joiner or a watcher the state of a table: their content,
 * reading them back, and the refusal of states that the rules exclude.
 */
#include "games/ludo/rules/snapshot.h"

#include <gmock/gmock.h>

#include "games/ludo/fixtures/boards.h"

namespace velmora::ludo::test {
namespace {

Snapshot running() {
    return {Phase::Playing, thrown(2, 4, {{30, 113}, {127}, {28}}), 2};
}

TEST(Snapshot, AJoinerIsToldTheBoardInHisOwnNumbering) {
    const std::vector<int> items = joinItems(running(), Seat(3));
    EXPECT_THAT(items, testing::ElementsAre(1, 4, 4, 4, 1, 0, 212, 213, 214, 221, 222, 223, 224, 2, 133, 233, 234, 147,
                                            242, 243, 244, 3));
    // Seat 3 is two seats away, so turning the numbering by two twice comes back to the first one,
    // as with 28 to 0 and back.
    EXPECT_EQ(readJoinItems(items).value().game.seenFrom(Seat(3)), running().game);
}

TEST(Snapshot, AWatcherTakesTheColourButNotThePawnInHand) {
    std::vector<int> items = watchItems(running(), Pawn::Third);
    EXPECT_THAT(std::span(items).first(7), testing::ElementsAre(1, 2, 4, 4, 3, 1, 30));
    EXPECT_EQ(readWatchItems(items), running());
    items.pop_back();
    EXPECT_FALSE(readWatchItems(items).value().color_index);
    EXPECT_EQ(readWatchItems(watchItems({})), Snapshot{});
}

TEST(Snapshot, AnImpossibleStateIsRefused) {
    const std::tuple<const char*, int, int> cases[] = {
        {"phase", 0, 4},          {"seat", 1, 0},
        {"two throws", 2, 5},     {"die", 3, 7},
        {"square", 6, 56},        {"another seat's lane", 6, 121},
        {"another yard", 6, 212}, {"two seats on a square", 6, 28},
        {"colour", 22, 5},
    };
    // One item of a good list is changed at a time: 56 is past the last square, and 28 already
    // holds seat 3's pawn.
    for (const auto& [what, at, item] : cases) {
        std::vector<int> items = watchItems(running());
        items.at(at) = item;
        EXPECT_FALSE(readWatchItems(items)) << what;
    }
    EXPECT_FALSE(readJoinItems(std::vector{1, 1, 0, 6}));
}

}  // namespace
}  // namespace velmora::ludo::test
