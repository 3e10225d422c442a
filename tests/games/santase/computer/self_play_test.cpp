/*
 * Plays 2000 seeded deals of random legal moves against the computer, and holds the computer to
 * legal places, the position to being plausible after each card, and the results to a clear
 * majority of wins.
 */
#include <gmock/gmock.h>

#include "games/santase/computer/computer_player.h"
#include "games/santase/rules/deal.h"
#include "games/santase/rules/scoring.h"

namespace velmora::santase {
namespace {

/// Seat 2 is the computer. Seat 1 plays any legal card, and now and then closes.
void playOut(Deal& deal, Random& random) {
    // A reference, so the loop sees each change that the deal makes.
    const Position& now = deal.position();
    for (deal.startPlay(); !now.finished();) {
        if (now.strelka) deal.InitVziatka();
        if (now.mayExchange(now.KoiPuskaParvi)) deal.exchangeNine();
        if (now.mayClose(kOwnSeat) && random.RandNumber(6) == 1) deal.Close();

        const std::vector<int> legal = now.legalPlaces();
        const int place = now.KoiENaRed() == kOwnSeat ? legal.at(random.RandNumber(static_cast<int>(legal.size())) - 1)
                                                      : IntelectBoia(now);
        ASSERT_THAT(legal, testing::Contains(place));
        deal.playCard(place);
        deal.Strelka();
        ASSERT_TRUE(now.plausible());
    }
}

TEST(SantaseSelfPlay, TheComputerPlaysLegallyAndBeatsChance) {
    constexpr int kDeals = 2000;
    Random random(1);
    int won = 0;
    for (int number = 0; number < kDeals; ++number) {
        Deal deal(RandCards(random), Seat(number % kPlayers + 1));
        ASSERT_NO_FATAL_FAILURE(playOut(deal, random)) << "deal " << number;
        const auto [first, second] = gamePoints(deal.position()).values;
        // Exactly one seat may gain from a deal; equal truth values mean none or both did.
        ASSERT_NE(first > 0, second > 0) << "deal " << number;
        won += second > 0;
    }
    // 2000 * 3 / 4 is 1500, so 1501 wins pass and 1500 do not.
    EXPECT_GT(won, kDeals * 3 / 4);
}

}  // namespace
}  // namespace velmora::santase
