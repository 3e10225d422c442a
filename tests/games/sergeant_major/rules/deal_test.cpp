/*
 * Follows one deal from the dealing order through declaration, requests, exchange and tricks, and
 * then through its snapshot form. The helpers build on each other: a fixed sorted deal, the same
 * deal declared and opened for the exchange, and the same deal in play with some cards already on
 * the table. Steps must come in that order, and a step out of turn has to leave the deal as it
 * was. Since seat 3 has no clubs and seat 2 no diamonds, tests can choose between following suit,
 * trumping and discarding by the card that is led.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include <gmock/gmock.h>

#include "games/sergeant_major/rules/deal_snapshot.h"
#include "games/sergeant_major/rules/slots.h"

namespace velmora::sergeant_major {
namespace {

using testing::ElementsAre;

constexpr Seat k1{1}, k2{2}, k3{3};

Card card(const char* text) {
    return parseCard(text).value();
}

// The text fills the slots in order: 1 to 16 for seat 1, 17 to 32 for seat 2, 33 to 48 for seat 3
// and the last four for the talon. It must name all 52 cards. Seat 1 declares, and without a last
// result nobody has a draw to make.
Deal dealt(const Results& LastResult = {}) {
    Deck deck;
    std::ranges::copy(parseCards("AC 2C 3C 4C 5C 6C 2D 3D 4D 5D 6D 7D 2H 3H 4H 2S "
                                 "7C 8C 9C TC JC QC 5H 6H 7H 8H 3S 4S 5S 6S 7S 8S "
                                 "8D 9D TD JD QD KD 9H TH JH QH KH 9S TS JS QS KS "
                                 "AS KC AH AD"),
                      deck.begin());
    Deal deal(deck, k1, LastResult);
    deal.sortDealt();
    return deal;
}

Deal atExchange(Declaration declaration) {
    Deal deal = dealt();
    deal.declare(declaration);
    deal.StartChangeCards();
    return deal;
}

// Plays the given cards from seat 1 on, which must be legal in turn. Three cards leave a full
// trick on the table, not yet awarded: that takes Strelka and then InitVziatka.
Deal inPlay(Declaration declaration, const char* played = "") {
    Deal deal = atExchange(declaration);
    deal.startPlay();
    for (Card next : parseCards(played)) EXPECT_TRUE(deal.playCard(next)) << next;
    return deal;
}

TEST(SergeantMajorCards, ATrumpAnswersToBothItsCodes) {
    // A plain code is the suit's number times 100 plus the rank, with the ace as 14. A trump may
    // also be written as 1000 plus the rank, so 1012 and 312 both give the queen when hearts are
    // trumps.
    EXPECT_EQ(cardCode(card("QH"), Suit::Hearts), 1012);
    EXPECT_EQ(cardCode(card("QS"), Suit::Hearts), 412);
    EXPECT_EQ(cardFromCode(1012, Suit::Hearts), card("QH"));
    EXPECT_EQ(cardFromCode(312, Suit::Hearts), card("QH"));
    EXPECT_FALSE(cardFromCode(1012));
    // Ranks 1 and 15 lie outside 2 to 14 in both forms, and 512 would need a fifth suit.
    for (int code : {0, -102, 101, 115, 512, 1001, 1015, INT_MIN}) EXPECT_FALSE(cardFromCode(code, Suit::Hearts));
}

TEST(SergeantMajorDeal, IsDealtRoundFromTheDeclarerWithTheTalonLast) {
    std::vector<int> slots;
    for (int out = 0; out < kDeckSize; ++out) slots.push_back(KartaZaRazdavane(k2, out));
    // With seat 2 declaring, the first cards go to the first slots of seats 2, 3 and 1, and the
    // fourth to seat 2's second slot. The set below proves that no slot is dealt twice.
    EXPECT_THAT(std::span(slots).first(4), ElementsAre(17, 33, 1, 18));
    EXPECT_THAT(std::span(slots).last(5), ElementsAre(16, 49, 50, 51, 52));
    EXPECT_EQ(std::set(slots.begin(), slots.end()).size(), slots.size());
    EXPECT_THAT((std::array{showrcard(k1, 19), showrcard(k2, 19), showrcard(k3, 39), showrcard(k2, 39)}),
                ElementsAre(3, 2, 2, 1));
}

TEST(SergeantMajorDeal, SortsTheTrumpsLastAndTheTalonOnlyThen) {
    Deal deal = dealt();
    EXPECT_EQ(deal.k(6), card("AC"));
    // The talon still has the order in which it was dealt, although the hands are sorted. Slots
    // count from 1 here.
    EXPECT_EQ(deal.k(49), card("AS"));
    deal.declare(Declaration::Clubs);
    deal.sortForTrumps();
    EXPECT_EQ(deal.cardsOf(k1), parseCards("2D 3D 4D 5D 6D 7D 2H 3H 4H 2S 2C 3C 4C 5C 6C AC"));
    EXPECT_THAT(deal.talon(), testing::ElementsAreArray(parseCards("AD AH AS KC")));
}

TEST(SergeantMajorDeal, JudgesEarlyRequestsOnlyAtTheDraw) {
    Deal deal = dealt({{2, 0, -2}});
    deal.request(k1, Suit::Diamonds, k3, 2);
    deal.request(k1, Suit::Hearts, k3, 2);
    // A later request for the same suit and victim replaces the earlier one: a single heart is
    // drawn below, not two or three.
    deal.request(k1, Suit::Hearts, k3, 1);
    // Copied before the declaration, so the same early requests can also be judged without trumps.
    Deal noTrump = deal;

    deal.declare(Declaration::Diamonds);
    EXPECT_FALSE(deal.requestsComplete());
    deal.closeRequests(k1);
    // Comes after the seat has closed its requests, so it must have no effect. Otherwise the 2 of
    // spades would bring in a king.
    deal.request(k1, Suit::Spades, k3, 1);
    EXPECT_TRUE(deal.requestsComplete());
    deal.StartChangeCards();
    // Diamonds became trumps, so that request is dropped and one heart changes hands, the king for
    // the 2.
    EXPECT_THAT(deal.SureCards(), ElementsAre(SureCard{card("KH"), k1}, SureCard{card("2H"), k3}));

    deal.startPlay();
    for (Card next : parseCards("KH 5H 9H")) deal.playCard(next);
    deal.Strelka();
    deal.InitVziatka();
    // The king has been played and is no longer listed, while the 2 is still known to be with seat
    // 3.
    EXPECT_THAT(deal.SureCards(), ElementsAre(SureCard{card("2H"), k3}));

    noTrump.declare(Declaration::NoTrump);
    EXPECT_TRUE(noTrump.requestsComplete());
    noTrump.StartChangeCards();
    // Without trumps nobody draws, and no seat has to close its requests first.
    EXPECT_EQ(noTrump.hands(), dealt().hands());
}

TEST(SergeantMajorDeal, ReportsOnlyTheNetSwaps) {
    Deal deal = atExchange(Declaration::Spades);
    const DealSnapshot before = snapshotOf(deal);
    // Refused, since the 7 of clubs is seat 2's. The next swap fails because the king of spades is
    // not in the talon.
    EXPECT_FALSE(deal.swapWithTalon({card("7C"), card("AS")}));
    EXPECT_FALSE(deal.swapWithTalon({card("2C"), card("KS")}));
    EXPECT_TRUE(deal.swapWithTalon({card("2C"), card("AS")}));
    EXPECT_TRUE(deal.swapWithTalon({card("AS"), card("AH")}));
    EXPECT_TRUE(deal.swapWithTalon({card("2D"), card("AD")}));
    // The ace of spades came in and went back for the ace of hearts, so the 2 of clubs is reported
    // against the latter directly.
    EXPECT_THAT(deal.smiana_talon(), ElementsAre(Swap{card("2C"), card("AH")}, Swap{card("2D"), card("AD")}));
    // During the exchange a snapshot still shows the cards from before it. A watcher who joins
    // then can apply the net swaps without counting them twice.
    EXPECT_EQ(snapshotOf(deal), before);

    Deal watcher = dealFrom(before).value();
    for (Swap swap : deal.smiana_talon()) watcher.swapWithTalon(swap);
    watcher.startPlay();
    deal.startPlay();
    EXPECT_EQ(watcher.progress(), deal.progress());
}

TEST(SergeantMajorDeal, AsksOnlyThatTheSuitBeFollowed) {
    EXPECT_EQ(inPlay(Declaration::Spades).legalCards().size(), 16U);
    EXPECT_EQ(inPlay(Declaration::Spades, "2H").legalCards(), parseCards("5H 6H 7H 8H"));
    // Seat 2 has no diamonds and may play anything; it need not trump.
    EXPECT_EQ(inPlay(Declaration::Spades, "2D").legalCards().size(), 16U);

    Deal deal = inPlay(Declaration::Spades, "2H");
    EXPECT_FALSE(deal.ProverkaCursor(k2, card("3S")));
    EXPECT_FALSE(deal.playCard(card("KH"))) << "another seat's card";
    // The answer is the slot of the card played. Seat 2's hand starts at 17 and has six clubs and
    // four hearts before its lowest spade, which gives 27.
    EXPECT_EQ(deal.playCard(card("3S")), 27) << "a revoke from the wire is played";
}

TEST(SergeantMajorDeal, TheHighestTrumpOrCardOfTheLedSuitTakesTheTrick) {
    const struct {
        Declaration declaration;
        const char* cards;
        Seat taker;
    } cases[] = {
        {Declaration::Spades, "AC 7C 9S", k3},
        {Declaration::NoTrump, "2C 7C KS", k2},
        {Declaration::Clubs, "2D 7C KD", k2},
        {Declaration::Hearts, "AC QC KS", k1},
    };
    for (const auto& [declaration, cards, taker] : cases) {
        Deal deal = inPlay(declaration, cards);
        // Scores start at minus the target, 8 for the declaring seat 1, then 3 and 5, and the
        // taker gains one.
        Results expected{{-8, -3, -5}};
        ++expected[taker];
        EXPECT_EQ(deal.Strelka(), taker) << cards;
        // A trick names its taker once. Calling InitVziatka then scores it and gives that seat the
        // lead.
        EXPECT_FALSE(deal.Strelka());
        deal.InitVziatka();
        EXPECT_EQ(deal.m_rez(), expected);
        EXPECT_EQ(deal.KoiENaRed(), taker);

        Voids voids;
        const Suit led = parseCards(cards).front().suit;
        // The first seat to fail the suit depends on the lead: seat 3 has no clubs, seat 2 no
        // diamonds.
        voids[led == Suit::Clubs ? k3 : k2][led] = true;
        EXPECT_EQ(deal.NiamaBoia(), voids) << cards;
    }
}

TEST(SergeantMajorDeal, AStepOutOfTurnChangesNothing) {
    Deal passed = dealt();
    passed.declare(Declaration::Pass);
    // Neither state is waiting for any of the steps tried below: a passed deal has ended, and a
    // full trick has to name its taker before InitVziatka may clear it.
    for (const Deal& before : {passed, inPlay(Declaration::Clubs, "2D 7C KD")}) {
        Deal deal = before;
        deal.sortDealt();
        EXPECT_FALSE(deal.declare(Declaration::Hearts));
        deal.StartChangeCards();
        EXPECT_FALSE(deal.swapWithTalon({card("2H"), card("AS")}));
        deal.startPlay();
        EXPECT_FALSE(deal.playCard(deal.cardsOf(deal.KoiENaRed()).front()));
        deal.InitVziatka();
        EXPECT_EQ(deal, before);
    }
}

TEST(SergeantMajorSnapshot, CarriesEveryMomentOfADeal) {
    for (Declaration declaration : {Declaration::Hearts, Declaration::NoTrump}) {
        Deal deal = dealt({{2, 0, -2}});
        const auto check = [&] { EXPECT_EQ(dealFrom(snapshotOf(deal)).value().progress(), deal.progress()); };
        check();
        deal.declare(declaration);
        check();
        deal.sortForTrumps();
        check();
        deal.StartChangeCards();
        deal.startPlay();
        while (!deal.finished()) {
            if (deal.awaitsCard()) {
                deal.playCard(deal.legalCards().back());
            } else if (!deal.Strelka()) {
                // Strelka succeeds once per trick, so the state between naming the taker and
                // clearing the table gets a check of its own.
                deal.InitVziatka();
            }
            check();
        }
    }
}

TEST(SergeantMajorSnapshot, RefusesWhatNoDealLooksLike) {
    const DealSnapshot good = snapshotOf(inPlay(Declaration::Clubs, "AC 7C"));
    // The trick is written in order of play with trump codes, and 0 for the card still to come.
    EXPECT_THAT(good.trickOrder, ElementsAre(1014, 1007, 0));
    // Each entry spoils one thing in a good snapshot. With two cards played, it is seat 3's turn
    // and no trick has been scored, so another turn or a score of -7 contradicts the rest. The
    // final entry keeps the full pack and every card with its owner, and breaks just the order of
    // seat 1's hand.
    const std::function<void(DealSnapshot&)> faults[] = {
        [](auto& s) { s.Naddavane = 6; },
        [](auto& s) { s.Naddavane = 5; },
        [](auto& s) { s.stage = Stage::Draw; },
        [](auto& s) { s.hand = INT_MAX; },
        [](auto& s) { s.KoiENaRed = 1; },
        [](auto& s) { s.KoiZapochva = 4; },
        [](auto& s) { s.strelka = 1; },
        [](auto& s) { s.Ppuska[k2] = 0; },
        [](auto& s) { s.m_rez[k1] = -7; },
        [](auto& s) { s.LastResult[k1] = INT_MIN; },
        [](auto& s) { s.k[0] = s.k[1]; },
        [](auto& s) { s.k[51] = 0; },
        [](auto& s) { std::swap(s.k[0], s.k[15]); },
    };
    for (const auto& fault : faults) {
        DealSnapshot snapshot = good;
        fault(snapshot);
        EXPECT_FALSE(dealFrom(snapshot)) << &fault - faults;
    }
}

TEST(SergeantMajorSnapshot, ReadsTheStageFromThePhase) {
    EXPECT_EQ(stageFrom(3, 3, 0), Stage::Declaration);
    // The first number is the same as above; the other two tell the stages apart.
    EXPECT_EQ(stageFrom(3, 2, 1), Stage::Exchange);
    EXPECT_EQ(stageFrom(-15, 3, 1), Stage::Draw);
    EXPECT_EQ(stageFrom(-10, 3, 0), Stage::Passed);
    EXPECT_EQ(stageFrom(7, 3, 5), Stage::Play);
    EXPECT_FALSE(stageFrom(8, 0, 0));
}

}  // namespace
}  // namespace velmora::sergeant_major
