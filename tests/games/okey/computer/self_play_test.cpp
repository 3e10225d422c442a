/*
 * Plays whole matches with the computer in all four seats and checks the rules after every turn
 * and deal. The test deals with a seeded Random, playDeal() calls act() until the deal ends, and
 * checkResult() compares the match before and after scoring. The deal keeps no points, so shows
 * and results are booked in the Match separately.
 */
#include <gtest/gtest.h>

#include "games/okey/computer/computer_player.h"
#include "games/okey/fixtures/referee.h"
#include "games/okey/rules/dealing.h"
#include "games/okey/rules/snapshot.h"

namespace velmora::okey::test {
namespace {

constexpr int kMatches = 5;

void act(Deal& deal, Match& match) {
    const Seat seat = deal.KoiENaRed();
    const int held = deal.rackOf(seat).count();
    for (const Move& move : Intelect(deal)) {
        ASSERT_TRUE(deal.apply(seat, move));
        if (std::holds_alternative<Show>(move)) match.scoreShow(seat);
    }
    // A draw adds one tile and a discard removes one, while shows and moves within the rack change
    // nothing. Any other difference means that the turn did not advance.
    ASSERT_TRUE(deal.ending() || std::abs(deal.rackOf(seat).count() - held) == 1);
    ASSERT_TRUE(isPossible(deal.position()));
    ASSERT_FALSE(match.over()) << "a show never ends the match";
}

void checkResult(const Deal& deal, const Match& before, const Match& after) {
    const auto [way, finisher, closing] = *deal.ending();
    const bool declared = way != FinishWay::StacksExhausted;
    ASSERT_TRUE(!declared || declaredHandIsSound(deal));
    if (way == FinishWay::Pairs || way == FinishWay::OneColour) {
        ASSERT_EQ(Finnished(deal.rackOf(finisher), closing, deal.indicator()), way);
    }
    for (Seat seat : allSeats(kPlayers)) {
        // When the stacks run out, everyone loses points; after a declared finish, everyone but
        // the finisher does.
        ASSERT_EQ(after.Points()[seat] < before.Points()[seat], !declared || seat != finisher);
    }
    ASSERT_TRUE(readJoinItems(joinItems({Phase::Ended, deal, after.Points()}, Seat(2))));
    ASSERT_TRUE(Intelect(deal).empty());
}

void playDeal(Deal& deal, Match& match) {
    // Exhaustion is tested before asking for moves, since a seat with nothing to draw could not go
    // on.
    while (!deal.ending() && !deal.endIfExhausted()) {
        ASSERT_LT(deal.BroiHodove(), 500);
        ASSERT_NO_FATAL_FAILURE(act(deal, match));
    }
    const Match before = match;
    match.scoreDeal(deal);
    match.recordDeal();
    checkResult(deal, before, match);
}

TEST(SelfPlay, FourComputersFinishTheirMatchesByTheRules) {
    for (int seed = 1; seed <= kMatches; ++seed) {
        Random random(seed);
        Match match;
        Seat starter = random.RandKoiZapochva(kPlayers);
        for (int deals = 1; !match.over(); ++deals) {
            ASSERT_LE(deals, 20);
            Deal deal = Razdavane(random, starter);
            ASSERT_NO_FATAL_FAILURE(playDeal(deal, match)) << "seed " << seed << ", deal " << deals;
            starter = deal.nextStarter();
        }
    }
}

}  // namespace
}  // namespace velmora::okey::test
