/*
 * Plays whole matches with the computer making the decisions, and checks the rules' bookkeeping at
 * each stage. A deal goes through declaring, drawing, exchanging and playing in that order, and
 * its result is counted before the next one starts; a passed deal skips the rest. The seed fixes
 * both the deals and the random cards of seat 1, so a failing match can be repeated.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "games/sergeant_major/computer/card_play.h"
#include "games/sergeant_major/computer/declaring.h"
#include "games/sergeant_major/computer/drawing.h"
#include "games/sergeant_major/computer/exchanging.h"
#include "games/sergeant_major/rules/match.h"

namespace velmora::sergeant_major {
namespace {

constexpr int kMatches = 20;

int sum(const Results& results) {
    return std::accumulate(results.begin(), results.end(), 0);
}

// Meant for the moment between the exchange and the first card, when the hands are full. The set
// drops doubles, so a card that is lost or there twice leaves it short of kDeckSize.
void expectWholePack(const Deal& deal) {
    std::set<Card> cards(deal.talon().begin(), deal.talon().end());
    for (const Hand& hand : deal.hands()) {
        EXPECT_EQ(std::ssize(hand), kHandSize);
        cards.insert(hand.begin(), hand.end());
    }
    EXPECT_EQ(std::ssize(cards), kDeckSize);
}

// Only takers ask, and what the deal records must equal what was asked. The hands are copied
// before the cards move, because a drawn card is paid for in the same suit: each seat must keep
// its suit lengths, though not its cards.
void draw(Deal& deal) {
    for (Seat seat : allSeats(kPlayers)) {
        if (!deal.isTaker(seat)) continue;
        const DrawRequests requests = IntelectCC(seat, deal.cardsOf(seat), deal.drawTerms().value());
        deal.request(seat, requests);
        EXPECT_EQ(deal.ChCards()[seat], requests) << "the rules grant all that it asks";
    }
    const Hands before = deal.hands();
    deal.StartChangeCards();
    for (Seat seat : allSeats(kPlayers)) EXPECT_EQ(suitLengths(deal.cardsOf(seat)), suitLengths(before[seat]));
    for (const SureCard& known : deal.SureCards()) EXPECT_NE(known.card.suit, deal.trumps());
}

void exchange(Deal& deal) {
    // The swaps come from a single call made before the first of them changes the hand or the
    // talon.
    for (Swap swap : FindBestCards(deal.cardsOf(deal.KoiZapochva()), deal.talon(), deal.trumps())) {
        EXPECT_TRUE(deal.swapWithTalon(swap));
    }
    deal.startPlay();
}

// Trades the hands of the two other seats and leaves the voids and sure cards as they are. If the
// answer changes, the computer has looked at cards that its seat cannot see.
Card choiceWithOtherHandsTraded(const Deal& deal) {
    Hands hands = deal.hands();
    std::swap(hands[after(deal.KoiENaRed())], hands[after(deal.KoiENaRed(), 2)]);
    return chooseCard({hands, deal.trumps(), deal.trick(), deal.NiamaBoia(), deal.SureCards()});
}

void expectSoundAfterTrick(const Deal& deal) {
    // The results start at minus the targets, which add up to kTricks, and each trick adds one.
    // After 3 tricks the sum is 3 - kTricks, and it reaches 0 with the last.
    EXPECT_EQ(sum(deal.m_rez()), deal.hand() - kTricks);
    for (Seat seat : allSeats(kPlayers)) {
        const Hand& hand = deal.cardsOf(seat);
        EXPECT_TRUE(std::ranges::is_sorted(hand, {}, [&](Card card) { return cardCode(card, deal.trumps()); }));
        for (Card card : hand) EXPECT_FALSE(deal.NiamaBoia()[seat][card.suit]);
    }
}

/// Seat 1 plays any legal card, to lead the computers into positions that they would not make themselves.
void playOut(Deal& deal, Random& random) {
    while (deal.awaitsCard()) {
        const std::vector<Card> legal = deal.legalCards();
        const Card card = Intelect(deal);
        // A failed ASSERT leaves only this function; the caller's check that the deal is finished
        // then ends the test.
        ASSERT_TRUE(holds(legal, card)) << card;
        EXPECT_EQ(choiceWithOtherHandsTraded(deal), card);
        // RandNumber counts from 1, hence the - 1 for the index.
        deal.playCard(deal.KoiENaRed() == kOwnSeat ? legal.at(random.RandNumber(std::ssize(legal)) - 1) : card);
        if (!deal.Strelka()) continue;
        deal.InitVziatka();
        expectSoundAfterTrick(deal);
    }
}

TEST(SergeantMajorSelfPlay, WholeMatchesKeepToTheRules) {
    // Stops after the first match with a failure, and the trace names its seed.
    for (int seed = 1; seed <= kMatches && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        Match match(random.RandKoiZapochva(kPlayers));
        while (!match.over()) {
            Deal deal = match.deal(RandCards(random));
            const Seat declarer = deal.KoiZapochva();
            const Declaration said =
                Anonsi1(deal.cardsOf(declarer), match.Obiavi(declarer), deal.progress().LastResult[declarer]);
            ASSERT_FALSE(match.Obiavi(declarer)[said]);
            match.declare(deal, said);
            if (deal.stage() == Stage::Passed) continue;

            draw(deal);
            exchange(deal);
            expectWholePack(deal);
            playOut(deal, random);
            ASSERT_TRUE(deal.finished());
            EXPECT_TRUE(std::ranges::all_of(deal.m_rez(), isDealResult));
            match.countDeal(deal.m_rez());
        }
        for (Seat seat : allSeats(kPlayers)) EXPECT_FALSE(AutoObiava(match.Obiavi(seat))) << "a contract is left";
    }
}

}  // namespace
}  // namespace velmora::sergeant_major
