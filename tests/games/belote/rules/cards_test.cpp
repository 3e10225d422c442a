/*
 * Checks the card codes, the deck, the sorting of a hand, the taker and worth of a trick, and the
 * cards that may legally be played. The contract runs through nearly all of it: it sets the code
 * of a card, and that code's order agrees with the order in the hand and the strength in a trick.
 */
#include <gtest/gtest.h>

#include "games/belote/rules/card_codes.h"
#include "games/belote/rules/deck.h"
#include "games/belote/rules/legal_cards.h"

namespace velmora::belote {
namespace {

using enum Contract;

TEST(BeloteCodes, AreThoseOfTheWire) {
    // The tens digit of a natural code is the suit and the units digit the rank, so KH is 37.
    // Plain codes move the ten above the king, trumps run from 101 to 108 with nine and jack on
    // top, and all trumps puts that trump order behind the suit digit, making KH 34.
    const struct {
        const char* card;
        int natural, plain, trump, allTrumps;
    } rows[] = {
        {"7C", 11, 11, 101, 11}, {"8D", 22, 22, 102, 22}, {"9H", 33, 33, 107, 37}, {"TS", 44, 47, 105, 45},
        {"JC", 15, 14, 108, 18}, {"QD", 26, 25, 103, 23}, {"KH", 37, 36, 104, 34}, {"AS", 48, 48, 106, 46},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.card);
        const Card card = parseCard(row.card).value();
        EXPECT_EQ(naturalCode(card), row.natural);
        EXPECT_EQ(contractCode(card, NoTrumps), row.plain);
        EXPECT_EQ(contractCode(card, contractIn(card.suit)), row.trump);
        EXPECT_EQ(contractCode(card, AllTrumps), row.allTrumps);
        EXPECT_EQ(fromNaturalCode(row.natural), card);
        EXPECT_EQ(fromContractCode(row.trump, contractIn(card.suit)), card);
        // In its own trump suit a card has a code above 100 only, so 11 names no card when clubs
        // are trumps.
        EXPECT_EQ(fromContractCode(row.plain, contractIn(card.suit)), std::nullopt);
        EXPECT_EQ(fromContractCode(row.trump, AllTrumps), std::nullopt);
    }
    // These break one digit at a time: 10 and 19 have no such rank, 51 has no such suit, and 105
    // is a trump code.
    for (int code : {-11, 0, 10, 19, 51, 105}) EXPECT_EQ(fromNaturalCode(code), std::nullopt) << code;
}

TEST(BeloteDeck, TravelsAsNaturalCodesAndIsRefusedUnlessWhole) {
    Random random(1);
    const Deck deck = RandCards(random);
    auto codes = deckCodes(deck);
    EXPECT_EQ(deckFromCodes(codes), deck);

    EXPECT_FALSE(deckFromCodes(std::span(codes).first(31)));
    // The first of these repeats a card already in the deck; the other two are not natural codes.
    for (int bad : {codes.front(), 0, 101}) {
        codes.back() = bad;
        EXPECT_FALSE(deckFromCodes(codes)) << bad;
    }
}

TEST(BeloteHand, IsOrderedForTheBiddingAndThenForTheContract) {
    Hand hand = parseCards("AS JC TC 9C JS TS 7D KC");
    SortCards(hand);
    // Only the first five cards are ordered for the bidding; TS 7D KC stay last as they were
    // dealt.
    EXPECT_EQ(hand, parseCards("9C TC JC JS AS TS 7D KC"));
    SortCards(hand, Clubs);
    // Ascending contract codes put the trumps at the end, here KC 104, TC 105, 9C 107 and JC 108.
    EXPECT_EQ(hand, parseCards("7D JS TS AS KC TC 9C JC"));
    SortCards(hand, NoTrumps);
    EXPECT_EQ(hand, parseCards("9C JC KC TC 7D JS TS AS"));
    SortCards(hand, AllTrumps);
    EXPECT_EQ(hand, parseCards("KC TC 9C JC 7D TS AS JS"));
}

TEST(BeloteTrick, GoesToTheHighestTrumpOrElseTheHighestOfTheLedSuit) {
    const struct {
        Contract contract;
        const char* cards;
        int taker, points;
    } rows[] = {
        {Hearts, "AC TC 7H 8C", 1, 21},    {Hearts, "AH 9H JH TH", 1, 55},   {Hearts, "7C AD AS TS", 3, 32},
        {AllTrumps, "AC 9C JD 7C", 4, 45}, {NoTrumps, "KS TS QS AS", 2, 56}, {NoTrumps, "KS TS JS 9S", 4, 32},
    };
    for (const auto& row : rows) {
        // Seat 3 leads, so the cards belong to seats 3, 4, 1 and 2 in turn. No trumps doubles the
        // points: KS TS QS AS make 4 + 10 + 3 + 11 = 28, which counts 56.
        const Trick trick{Seat(3), parseCards(row.cards)};
        EXPECT_EQ(trick.holder(row.contract), Seat(row.taker)) << row.cards;
        EXPECT_EQ(trick.points(row.contract), row.points) << row.cards;
    }
}

TEST(BeloteLegalCards, FollowOvertakeAndRuff) {
    const struct {
        const char* why;
        Contract contract;
        const char *table, *hand, *legal;
    } rows[] = {
        {"any lead", Hearts, "", "7C AD JH", "7C AD JH"},
        {"no duty to beat in no trumps", NoTrumps, "KC", "7C AC AD", "7C AC"},
        {"void in no trumps", NoTrumps, "KS", "7C AD", "7C AD"},
        {"even the partner is overtaken", AllTrumps, "QC 8C", "7C 9C AD", "9C"},
        {"cannot overtake", AllTrumps, "9C", "7C AC JD", "7C AC"},
        {"a discard sets no mark", AllTrumps, "KC 7C JD", "8C TC", "TC"},
        {"void in all trumps", AllTrumps, "7S", "7C JD", "7C JD"},
        {"the partner's trump is overtaken", Hearts, "KH 7H", "AC QH AH", "AH"},
        {"only lower trumps", Hearts, "9H", "AC QH AH", "QH AH"},
        {"no duty to beat a plain card", Hearts, "KC", "7C AC JH", "7C AC"},
        {"must ruff", Hearts, "7C", "AD 7H JH", "7H JH"},
        {"must ruff once the partner is beaten", Hearts, "KC AC", "AD 7H JH", "7H JH"},
        {"the partner holds the trick", Hearts, "7C AC 7D", "AD 7H", "AD 7H"},
        {"the partner has ruffed higher", Hearts, "7C AH KH", "AD 7H JH", "AD 7H JH"},
        {"must over-ruff", Hearts, "AC 7C KH", "AD 7H AH", "AH"},
        {"need not under-ruff", Hearts, "AC 7C KH", "AD 7H QH", "AD 7H QH"},
    };
    for (const auto& row : rows) {
        // The number of cards on the table tells whose turn it is, and the partner's card is the
        // last but one. With 7C AC 7D the partner's ace holds the trick, so nothing must be
        // ruffed.
        EXPECT_EQ(legalCards(parseCards(row.hand), {kOwnSeat, parseCards(row.table)}, row.contract),
                  parseCards(row.legal))
            << row.why;
    }
}

}  // namespace
}  // namespace velmora::belote
