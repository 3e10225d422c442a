/*
 * Checks what a finish, empty stacks and a show take from the points of the four seats, and how
 * the results are put into words. A deal is first brought to its end, then scoreDeal reads that
 * end and lowers the points, and recordDeal adds a history row. A Match built from a ScoreRow
 * starts at the given points without any deal.
 */
#include <gmock/gmock.h>

#include "games/okey/fixtures/positions.h"
#include "games/okey/rules/wording.h"

namespace velmora::okey::test {
namespace {

using testing::EndsWith;

constexpr auto kRack = "101 500 408 1408 105 107 109 111 202 204 206 208 301 303 305";

TEST(Match, AFinishCostsTheOthersByItsWayAndClosingTile) {
    using enum FinishWay;
    // With the indicator 407, column 2 holds the okey 408 and column 3 the same tile face down;
    // closing with either makes sets and runs cost 4 instead of 2. Column 1 is the false joker,
    // which is no okey, so pairs closed with it cost 8 and not 12.
    const std::tuple<FinishWay, int, int> cases[] = {
        {SetsAndRuns, 0, 2}, {SetsAndRuns, 2, 4}, {SetsAndRuns, 3, 4}, {Pairs, 1, 8},
        {Pairs, 2, 12},      {OneColour, 0, 16},  {OneColour, 2, 20},
    };
    for (const auto& [way, column, cost] : cases) {
        Deal deal = dealOf({.indicator = 407, .seat = Seat(3), .rack = kRack});
        deal.Finnished2(Seat(3), {upper(column), way});
        Match match;
        match.scoreDeal(deal);
        match.recordDeal();
        EXPECT_EQ(match.Points(), (ScoreRow{{20 - cost, 20 - cost, 20, 20 - cost}}));
        EXPECT_EQ(match.over(), cost == 20);
        // A cost of 20 brings three seats to 0. The match is then over, and recordDeal adds no
        // row.
        EXPECT_EQ(match.rez().empty(), match.over());
        for (Doer doer : {Doer::User, Doer::Another}) {
            EXPECT_THAT(std::string(resultKey(way, deal.closedWithOkey(), doer)),
                        EndsWith("by " + std::to_string(cost)));
        }
    }
}

TEST(Match, EmptyStacksCostEverybodyAPoint) {
    Deal deal = dealOf({.indicator = 407, .rack = kRack, .stacksEmpty = true});
    deal.TakePool(kOwnSeat, {upper(0)});
    deal.endIfExhausted();
    Match match(ScoreRow{{1, 5, 1, 9}});
    match.scoreDeal(deal);
    EXPECT_EQ(match.Points(), (ScoreRow{{0, 4, 0, 8}}));
}

TEST(Match, AShowSparesSeatsAtTwoAndTheTableHoldsFiftyRows) {
    Match match(ScoreRow{{2, 20, 7, 3}});
    match.scoreShow(Seat(3));
    EXPECT_EQ(match.rez(), (std::vector<ScoreRow>{{{2, 19, 7, 2}}}));
    // The show has already written the first row, so this loop fills the table. The next show
    // still lowers Seat(2) from 19 to 18, but adds no row.
    for (int row = 1; row < kMostScoreRows; ++row) match.recordDeal();
    match.scoreShow(Seat(3));
    EXPECT_EQ(match.Points()[Seat(2)], 18);
    EXPECT_EQ(std::ssize(match.rez()), kMostScoreRows);
}

TEST(Match, LevelSeatsShareAPlaceAndTheWinnersAreWordedByTheirNumber) {
    const Match shared(ScoreRow{{15, 15, 10, -1}});
    EXPECT_EQ(shared.GetPlayerPosition(Seat(2)), 1);
    EXPECT_EQ(shared.GetPlayerPosition(Seat(3)), 3);

    const PerPlayer<std::string> names{{"A", "B", "C", "D"}};
    const Translate text = [](std::string_view key) {
        return std::string(key == "The game profit2" ? "Winner" : key == "The game profit" ? "Winners" : key);
    };
    EXPECT_EQ(GetWinners(Match(ScoreRow{{0, 4, 0, 8}}), names, text), "Winner D");
    EXPECT_EQ(GetWinners(Match(ScoreRow{{4, 0, 4, 4}}), names, text), "Winners A and C and D");
    EXPECT_EQ(historyText(shared, names, text), "A, B, C, D scoring - 15 : 15 : 10 : -1");
}

}  // namespace
}  // namespace velmora::okey::test
