/*
 * Plays random deals with the computer in all four seats and checks every card it chooses. bidOut
 * makes a deal and its auction, and playOut plays the 52 cards, running checkPicture and
 * checkChoice on the position before the chosen card is laid. checkChoice asks again with the
 * unseen cards rearranged, so a choice that relied on them shows up as a different card. At the
 * end the share of contracts made and the mean number of tricks must lie near fixed values.
 */
#include <algorithm>
#include <cmath>
#include <iostream>

#include <gtest/gtest.h>

#include "games/bridge/computer/bidding/bidders.h"
#include "games/bridge/computer/play/card_play.h"
#include "games/bridge/computer/play/sure_tricks.h"

namespace velmora::bridge {
namespace {

#ifdef NDEBUG
// Either count can meet the same expectations, because the tolerances at the end widen as fewer
// deals are played.
constexpr int kDeals = 20'000;
#else
constexpr int kDeals = 1'000;
#endif

Deal bidOut(Random& random, int number) {
    Deal deal(RandCards(random), Seat(number % kPlayers + 1));
    deal.SortCards();
    Bidders bidders;
    while (!deal.auction().over()) {
        deal.applyCall(bidders.IntelectAnons(deal.auction(), deal.cardsOf(deal.auction().KoiObiaviava())));
        // This comes after applyCall, so that the auction shown to the bidders already holds the
        // call just made.
        bidders.WhatMyPartnerKnowAboutMe(deal.auction());
    }
    deal.startPlay();
    return deal;
}

void checkPicture(const Deal& deal) {
    const play::Situation s(deal);
    int unplayed = 0;
    for (const play::SuitPicture& suit : s.allSuits()) {
        unplayed += suit.BroiOstavashti();
        ASSERT_LE(play::SureHands(suit), std::max(suit.own.size(), suit.open.size()));
    }
    // With five tricks collected and two cards on the table, 52 - 20 - 2 = 30 cards must be left.
    ASSERT_EQ(unplayed, kDeckSize - kPlayers * deal.hand() - std::ssize(deal.trick().cards));
    // The sum above includes the trumps, so they must be counted under another number than that of
    // their own suit, whose place stays empty.
    ASSERT_EQ(s.suit(number(s.contract.bid.denomination)).BroiOstavashti(), 0);
}

bool isDiscard(const Deal& deal, Card card) {
    return !deal.trick().empty() && card.suit != deal.trick().cards.front().suit && card.suit != deal.trumps();
}

/// The same position with the two hands that the seat on turn cannot see dealt afresh.
Deal withHiddenHandsMixed(const Deal& deal, Random& random) {
    const Seat seat = deal.KoiENaRed();
    const bool declaring = sideOf(seat) == deal.contract().side();
    DealProgress progress = deal.progress();
    // For the declaring side the unseen hands are its two neighbours; for a defender they are its
    // partner and the declarer.
    Hand& one = progress.hands[declaring ? nextSeat(seat) : partnerOf(seat)];
    Hand& other = progress.hands[declaring ? previousSeat(seat) : deal.contract().WhoPlay];
    for (Card& card : one) {
        // Swapping card for card keeps both lengths, which can differ by one within a trick. In
        // the last trick the other hand may already be empty.
        if (!other.empty()) std::swap(card, other[random.RandNumber(static_cast<int>(other.size())) - 1]);
    }
    return Deal(progress);
}

/// The same position with the dummy's and the declarer's cards of each suit dealt afresh between them, so that each
/// hand keeps its lengths.
Deal withDummysCardsMixed(const Deal& deal, Random& random) {
    DealProgress progress = deal.progress();
    Hand& declarer = progress.hands[deal.contract().WhoPlay];
    for (Card& card : progress.hands[deal.contract().Mor()]) {
        std::vector<Card*> sameSuit;
        for (Card& other : declarer) {
            if (other.suit == card.suit) sameSuit.push_back(&other);
        }
        if (!sameSuit.empty()) std::swap(card, *sameSuit[random.RandNumber(static_cast<int>(sameSuit.size())) - 1]);
    }
    return Deal(progress);
}

void checkChoice(const Deal& deal, Card card, Random& random) {
    const Seat seat = deal.KoiENaRed();
    // Before the dummy is shown, the opening leader goes by no more of it than its lengths.
    if (deal.hand() == 0 && deal.trick().empty()) {
        ASSERT_EQ(IntelectPlayer(withDummysCardsMixed(deal, random)).value(), card);
    }
    const Card mixed = IntelectPlayer(withHiddenHandsMixed(deal, random)).value();
    if (isDiscard(deal, card)) {
        const auto lower = [&](Card held) { return held.suit == card.suit && held < card; };
        ASSERT_TRUE(std::ranges::none_of(deal.cardsOf(seat), lower));
        // A defender's choice of discard, and nothing else, depends on which cards its partner holds.
        if (sideOf(seat) != deal.contract().side() && isDiscard(deal, mixed)) return;
    }
    ASSERT_EQ(mixed, card);
}

void playOut(Deal& deal, Random& random) {
    for (int played = 0; played < kDeckSize; ++played) {
        const auto card = IntelectPlayer(deal);
        ASSERT_TRUE(card);
        // An ASSERT leaves only the function it stands in, so the helpers are wrapped to stop the
        // deal here as well.
        ASSERT_NO_FATAL_FAILURE(checkPicture(deal));
        ASSERT_NO_FATAL_FAILURE(checkChoice(deal, *card, random));
        ASSERT_TRUE(deal.playCard(*card)) << *card;
        // While a full trick lies on the table nobody may be given a card; Viziatka has to collect
        // it first.
        ASSERT_FALSE(deal.trick().complete() && IntelectPlayer(deal));
        deal.Viziatka();
    }
    ASSERT_TRUE(deal.finished());
    ASSERT_FALSE(IntelectPlayer(deal));
}

TEST(BridgeCardPlay, FourComputersPlayLegallyWithoutPeekingAndMakeTheUsualTricks) {
    Random dealing(1);
    // The checks draw from a generator of their own, so they cannot change which deals are played.
    Random mixing(2);
    int played = 0;
    int made = 0;
    int tricks = 0;
    for (int number = 0; number < kDeals; ++number) {
        Deal deal = bidOut(dealing, number);
        if (deal.auction().passedOut()) continue;
        ASSERT_NO_FATAL_FAILURE(playOut(deal, mixing)) << "deal " << number;
        const int taken = deal.tricksOf(deal.contract().side());
        ++played;
        made += taken >= deal.contract().tricksNeeded();
        tricks += taken;
    }
    const double percentMade = 100.0 * made / played;
    const double meanTricks = 1.0 * tricks / played;
    std::cout << played << " deals, " << percentMade << "% made, " << meanTricks << " tricks for the declarer\n";
    // One standard error of a share near 65% is about 48 * luck points, so 100 * luck allows
    // roughly two. With 10,000 contracts luck is 0.01, and the limits are 3 points and 0.14
    // tricks.
    const double luck = 1 / std::sqrt(played);
    EXPECT_NEAR(percentMade, 65, 2 + 100 * luck);
    EXPECT_NEAR(meanTricks, 9.0, 0.1 + 4 * luck);
}

}  // namespace
}  // namespace velmora::bridge
