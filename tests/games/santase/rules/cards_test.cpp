/*
 * Checks the rules of cards, tricks and scoring with tables of small cases, from the number codes
 * of a card and the make-up of a deck to the legal answers and the worth of a finished deal. Cards
 * are written as text and turned into values by the fixtures, and places in a hand count from 1.
 */
#include <gmock/gmock.h>

#include "games/santase/fixtures/positions.h"
#include "games/santase/rules/scoring.h"
#include "games/santase/rules/trick.h"

namespace velmora::santase {
namespace {

using namespace testing;

Card card(std::string_view text) {
    return parseCard(text).value();
}

TEST(SantaseCards, HaveTwoCodes) {
    struct Case {
        const char* card;
        int deal;
        int rank;
    };
    // A deal code is ten times the suit, from clubs as 1 to spades as 4, plus a place in the order
    // 9 T J Q K A. A rank code goes by strength, 9 J Q K T A, and lifts trumps to 100: the ten of
    // hearts is 32 in one and 105 in the other.
    for (const Case& c : {Case{"9H", 31, 101},
                          {"TH", 32, 105},
                          {"JH", 33, 102},
                          {"QH", 34, 103},
                          {"KH", 35, 104},
                          {"AH", 36, 106},
                          {"TC", 12, 15},
                          {"JD", 23, 22},
                          {"AS", 46, 46}}) {
        EXPECT_EQ(fromDealCode(c.deal), card(c.card));
        EXPECT_EQ(fromRankCode(c.rank, Suit::Hearts), card(c.card));
    }
    for (const int code : {0, 10, 17, 51, 101}) EXPECT_EQ(fromDealCode(code), std::nullopt) << code;
    // 35 is refused although hearts are the third suit, because as trumps they have their codes
    // above 100.
    for (const int code : {0, 35, 100, 107}) EXPECT_EQ(fromRankCode(code, Suit::Hearts), std::nullopt) << code;
}

TEST(SantaseCards, ADeckIsTheTwentyFourAndNothingElse) {
    Random random(3);
    const Deck deck = RandCards(random);
    std::vector<int> codes = deckCodes(deck);
    EXPECT_EQ(deckFromCodes(codes), deck);

    EXPECT_FALSE(deckFromCodes(std::span(codes).first(23)));
    // A repeated card and a code that stands for no card: either spoils a list of the right
    // length.
    for (const int last : {codes.front(), 17}) {
        codes.back() = last;
        EXPECT_FALSE(deckFromCodes(codes)) << last;
    }
}

TEST(SantaseCards, AnAnswerTakesTheTrickInTheLedSuitOrAsATrump) {
    for (const auto& [lead, answer, takes] : {std::tuple{"TC", "AD", false},
                                              {"AC", "9S", true},
                                              {"KC", "TC", true},
                                              {"TC", "KC", false},
                                              {"9S", "AC", false},
                                              {"JS", "QS", true}}) {
        EXPECT_EQ(beats(card(answer), card(lead), Suit::Spades), takes) << lead << ' ' << answer;
    }
}

TEST(SantaseCards, OnlyAClosedTalonBringsDuties) {
    struct Case {
        Sketch sketch;
        std::vector<int> legal;
        // A single legal place is not forced by that alone: on TC, the hand KC AC 9S may only play
        // AC, yet nothing is forced. The rows force the only card of the led suit, and the last
        // card in hand.
        std::optional<int> forced;
    };
    const std::vector<Case> cases{
        {{"KC AC 9S", "TC"}, {2}, {}},
        {{"9C KC 9S", "TC"}, {1, 2}, {}},
        {{"9D 9S AS", "TC"}, {2, 3}, {}},
        {{"9D AH", "TC"}, {1, 2}, {}},
        {{"AC 9S AS", "KS"}, {3}, {}},
        {{"AC 9S JS", "KS"}, {2, 3}, {}},
        {{"9C KD AS", "TD"}, {2}, 2},
        {{"AC AD 9S", "KS"}, {3}, 3},
        {{"AC 9S", "TD"}, {2}, {}},
        {{"AC 9S"}, {1, 2}, {}},
        {{"AC"}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sketch.own) + " on " + std::string(c.sketch.lead));
        const Position closed = positionOf(c.sketch, Phase::TalonClosed);
        EXPECT_EQ(closed.legalPlaces(), c.legal);
        EXPECT_EQ(closed.forcedPlace(), c.forced);
        EXPECT_FALSE(closed.ProverkaCursor(kOwnSeat, c.legal.front()));

        const Position open = positionOf(c.sketch, Phase::TalonOpen);
        EXPECT_EQ(open.legalPlaces().size(), open.hands[kOtherSeat].size());
        EXPECT_EQ(open.forcedPlace(), std::nullopt);
    }
}

TEST(SantaseScoring, ADealIsWorthOneToThree) {
    struct Case {
        std::array<int, 2> points;
        bool secondTookTrick;
        std::optional<Seat> close;
        std::array<int, 2> gains;
    };
    // 33 is the edge: a loser with 33 gives 1 game point and with 32 gives 2, even with 0 if he
    // took a trick. A seat that closed and lost gives 3, whatever its points.
    const std::vector<Case> cases{
        {{66, 33}, true, {}, {1, 0}},       {{66, 32}, true, {}, {2, 0}},         {{66, 0}, true, {}, {2, 0}},
        {{66, 0}, false, {}, {3, 0}},       {{65, 66}, true, {}, {0, 1}},         {{66, 40}, true, kOwnSeat, {1, 0}},
        {{65, 0}, false, kOwnSeat, {0, 3}}, {{66, 60}, true, kOtherSeat, {3, 0}}, {{10, 65}, true, kOtherSeat, {3, 0}},
    };
    for (const Case& c : cases) {
        Position end;
        end.m_rez.values = c.points;
        // kapo is true for a seat that took no trick, so the column is negated.
        end.kapo = {{false, !c.secondTookTrick}};
        end.close = c.close;
        EXPECT_EQ(gamePoints(end).values, c.gains) << c.points[0] << " : " << c.points[1];
    }
}

}  // namespace
}  // namespace velmora::santase
