/*
 * Plays up to a thousand whole deals with three computer players against random legal moves, and
 * checks the bidding, the play and the scoring on the way. The fixture carries a deal from the
 * auction through eight tricks, telling the computers of each card after it is played. The free
 * functions then check the finished deal and its score. Points left hanging by one deal are passed
 * into the score of the next, so the deals have to be played in order.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "games/belote/computer/computer_players.h"
#include "support/scripted_random.h"

namespace velmora::belote {
namespace {

/// Three computer players and, at seat 1, a user who makes any legal move.
class BeloteSelfPlay : public testing::Test {
protected:
    void bid(Deal& deal) {
        deal.sortForBidding();
        while (!deal.auction().over()) {
            if (deal.auction().KoiObiaviava() == kOwnSeat) {
                // RandNumber counts from 1, so the user passes two times in three. The result is
                // not checked: after a bid that is not allowed, the loop comes back to seat 1 and
                // tries again.
                deal.applyBid(chance_.RandNumber(3) > 1 ? Bid::Pass : kBids.at(chance_.RandNumber(8)));
                continue;
            }
            const Seat seat = deal.auction().KoiObiaviava();
            const Bid bid = computers_.Anonsi(deal);
            ASSERT_TRUE(deal.applyBid(bid));
            for (Suit suit : kSuits) {
                // A seat's suit bid must be in the memory as a request as soon as it is made, and
                // no other suit may be.
                ASSERT_EQ(computers_.memory().Piska[seat][suit], deal.auction().Pkazal(seat, contractIn(suit)));
            }
        }
    }

    void playCard(Deal& deal) {
        if (deal.KoiENaRed() == kOwnSeat) {
            const std::vector<int> places = deal.legalPlaces();
            deal.playCard(places.at(chance_.RandNumber(static_cast<int>(places.size())) - 1), Claims::everything());
            computers_.noteCard(deal, PlayedBy::User);
            return;
        }
        // The count runs on through all the deals, so only the difference belongs to this card.
        const int drawsBefore = computersChance_.drawsMade();
        const ChosenCard chosen = computers_.Intelect(deal, computersChance_);
        EXPECT_FALSE(chosen.fallback);
        EXPECT_LE(computersChance_.drawsMade() - drawsBefore, trumpSuit(deal.contract()) ? 0 : 1);
        deal.playCard(chosen.place, Claims::everything());
        computers_.noteCard(deal, PlayedBy::Computer);
    }

    void play(Deal& deal) {
        deal.startPlay();
        for (int trick = 0; trick < kTricks; ++trick) {
            for (int card = 0; card < kPlayers; ++card) playCard(deal);
            deal.Strelka();
            deal.InitVziatka();
            // The seat that took the trick must be the one to lead the next.
            EXPECT_EQ(deal.KoiENaRed(), deal.vz().at(trick));
        }
    }

    // This source deals the cards and moves the user. The computers draw from their own, which
    // keeps their draws countable.
    Random chance_{1};
    test::ScriptedRandom computersChance_;
    ComputerPlayers computers_;
};

void expectSoundTakings(const Deal& deal) {
    const Takings& takings = deal.takings();
    const bool oneTrumpSuit = trumpSuit(deal.contract()).has_value();
    const bool noTrumps = deal.contract() == Contract::NoTrumps;
    EXPECT_TRUE(deal.finished());
    EXPECT_EQ(std::set(deal.kd().begin(), deal.kd().end()).size(), 32u);
    // A suit contract has 62 points in trumps, 30 in each other suit and 10 for the last trick,
    // which makes 162. All trumps has four times 62 and the same 10, so 258.
    EXPECT_EQ(takings.cardPoints.us + takings.cardPoints.them, oneTrumpSuit ? 162 : noTrumps ? 260 : 258);
    EXPECT_FALSE(takings.kapo.us && takings.kapo.them);
    EXPECT_LE(std::accumulate(takings.belotes.begin(), takings.belotes.end(), 0), oneTrumpSuit ? 1 : noTrumps ? 0 : 4);
}

/// No match point is made up or lost.
void expectBalanced(const Deal& deal, const DealScore& score, int hanging) {
    const StandingBid bid = deal.auction().standing().value();
    const PerSide<int> cards = deal.takings().cardPoints;
    // Whatever the deal points hold beyond the cards is worth one match point for every ten: 182
    // in a suit contract gives 2 extras and a pot of 18, or 36 when doubled. A capot is not
    // multiplied by the stake.
    const int extras = (score.m_rez.us + score.m_rez.them - cards.us - cards.them) / 10;
    const int pot = ((trumpSuit(bid.contract) ? 16 : 26) + extras) * (score.capot ? 1 : static_cast<int>(bid.stake));
    if (score.drawn) {
        EXPECT_EQ(score.m_crez[sideOf(bid.lastCaller)], 0);
        // Both halves are rounded up, so a pot of 17 pays 9 and leaves 9 hanging.
        EXPECT_EQ(score.m_crez[other(sideOf(bid.lastCaller))], (pot + 1) / 2);
        EXPECT_EQ(score.Visiashti, hanging + (pot + 1) / 2);
        return;
    }
    EXPECT_EQ(score.m_crez.us + score.m_crez.them, pot + hanging);
    EXPECT_EQ(score.Visiashti, 0);
    EXPECT_TRUE(bid.stake == Stake::Plain || std::min(score.m_crez.us, score.m_crez.them) == 0);
}

TEST_F(BeloteSelfPlay, KeepsToTheRulesAndTheBooksBalance) {
    std::set<Contract> contracts;
    std::set<Stake> stakes;
    Seat starter;
    int hanging = 0;
    for (int number = 1; number <= 1000 && !HasFailure(); ++number) {
        SCOPED_TRACE(testing::Message() << "deal " << number);
        starter = nextSeat(starter);
        Deal deal(RandCards(chance_), starter);
        computers_.newDeal();
        // A fatal assertion in a helper only leaves the helper, so the test has to ask whether one
        // failed before it plays on.
        ASSERT_NO_FATAL_FAILURE(bid(deal));
        // A deal that all pass leaves the hanging points for the next one.
        if (deal.auction().thrownIn()) continue;

        play(deal);
        const DealScore score = deal.score(hanging);
        expectSoundTakings(deal);
        expectBalanced(deal, score, hanging);
        computers_.noteScore(score);
        hanging = score.Visiashti;
        contracts.insert(deal.contract());
        stakes.insert(deal.auction().standing()->stake);
    }
    // The deals are of use only if they reach every contract and each of the three stakes.
    EXPECT_EQ(contracts.size(), kContracts.size());
    EXPECT_EQ(stakes.size(), 3u);
}

}  // namespace
}  // namespace velmora::belote
