/*
 * Checks the decisions the computer takes before play at Sergeant Major: what to declare, which
 * suits to draw from whom, and which cards to swap with the talon. Hands are written suit by suit
 * from clubs to spades with dots between, so an empty stretch is a void. Each test runs a table of
 * such hands through one function and compares exact results. A shifted weight therefore shows up
 * here even where the final choice stays the same.
 */
#include <gmock/gmock.h>

#include "games/sergeant_major/computer/declaring.h"
#include "games/sergeant_major/computer/drawing.h"
#include "games/sergeant_major/computer/exchanging.h"
#include "holdings.h"

namespace velmora::sergeant_major::test {
namespace {

// The six values stand for Pass, the four suits from clubs to spades, and NoTrump. The highest
// wins, and among equals the last: four suits at 475 give Spades. A last result of -5 takes 110
// from each suit and adds 110 to NoTrump, which lifts it from 440 to 550, above the 435 of Spades.
// An earlier declaration other than Pass lowers Pass from 255 to 232, while one already used falls
// far below zero, so it is not chosen again.
TEST(SergeantMajorDeclaring, WeighsTheHandTheUsedDeclarationsAndTheLastResult) {
    using enum Declaration;
    const struct {
        const char* hand;
        std::optional<Declaration> used;
        int lastResult;
        std::array<int, 6> values;
        Declaration expected;
    } cases[] = {
        {"632.Q74.AK5.AKQJT98", {}, 0, {255, 245, 265, 330, 545, 440}, Spades},
        {"632.Q74.AK5.AKQJT98", {}, -5, {255, 135, 155, 220, 435, 550}, NoTrump},
        {"632.Q74.AK5.AKQJT98", Spades, 0, {232, 245, 265, 330, -1000, 440}, NoTrump},
        {"AK32.AK32.AK32.AK32", {}, 0, {255, 475, 475, 475, 475, 668}, NoTrump},
        {"AK32.AK32.AK32.AK32", NoTrump, 0, {232, 475, 475, 475, 475, -880}, Spades},
        {"9432.8765.8765.8765", {}, 0, {255, 10, 10, 10, 10, -176}, Pass},
        {"9432.8765.8765.8765", Pass, 0, {-1000, 10, 10, 10, 10, -176}, Spades},
        {"2.A43.KQJ2.AKQ98765", {}, 0, {255, 120, 370, 395, 705, 404}, Spades},
        {".Q2.J5432.T98765432", {}, 0, {255, 75, -5, 145, 480, 8}, Spades},
        {"T2.J32.98765.987654", {}, 0, {255, -40, 65, 115, 165, -149}, Pass},
    };
    // `used` stays empty for a player who has not declared yet, and then none of the flags is set.
    for (const auto& [hand, used, lastResult, values, expected] : cases) {
        UsedDeclarations said;
        if (used) said[*used] = true;
        EXPECT_EQ(declarationValues(holding(hand), said, lastResult).values, values) << hand;
        EXPECT_EQ(Anonsi1(holding(hand), said, lastResult), expected) << hand;
    }
}

// A player with a negative result owes that many draws, and seat 2 gets no more than its own
// surplus. With -1, 3, -2 it takes one from the first and two from the third; with 1, 1, -2 just
// one from the third. The hand sets a limit too: of five draws owed, A32 in clubs with no other
// side suit uses two, and three lone aces use three. A single rank can move a draw, as the rows
// with AKT432 and AKJ432 in diamonds show.
TEST(SergeantMajorDrawing, SharesTheDrawsAmongSuitsAndVictims) {
    // Seat 2 draws, and spades are trumps.
    const struct {
        const char* hand;
        Results last;
        /// Clubs, diamonds and hearts.
        std::array<int, 3> fromFirst;
        std::array<int, 3> fromThird;
    } cases[] = {
        {"KQ97532.QJ5.A4.5432", {{-1, 3, -2}}, {1, 0, 0}, {1, 1, 0}},
        {"A32.A32.A32", {{1, 1, -2}}, {}, {1, 0, 0}},
        {"A32...AKQJT98765432", {{-5, 5, 0}}, {2, 0, 0}, {}},
        {"A.A.A.AKQJT98765432", {{-5, 5, 0}}, {1, 1, 1}, {}},
        {"Q32.K65432.Q65432", {{-1, 1, 0}}, {0, 0, 1}, {}},
        {"Q32.K65432.Q65432", {{-2, 2, 0}}, {0, 1, 1}, {}},
        {"K2.Q32.A", {{-1, 1, 0}}, {0, 1, 0}, {}},
        {"A2.K2.K5432", {{-3, 3, 0}}, {0, 1, 2}, {}},
        {"K2.AKT432.A", {{-1, 2, -1}}, {0, 1, 0}, {0, 1, 0}},
        {"K2.AKJ432.A", {{-1, 2, -1}}, {1, 0, 0}, {0, 1, 0}},
        {"K2.Q32.A", {{-1, 2, -1}}, {0, 1, 0}, {0, 1, 0}},
        {"A2.K2.A", {{-1, 2, -1}}, {0, 1, 0}, {0, 1, 0}},
        {"A2.K5432.A", {{-2, 4, -2}}, {0, 2, 0}, {0, 2, 0}},
        {"Q32.Q32.Q32", {{-1, 3, 0}}, {1, 0, 0}, {}},  // Forged results: nobody owes the other two.
    };
    for (const auto& [hand, last, fromFirst, fromThird] : cases) {
        DrawRequests expected;
        // The middle place is seat 2 itself, which cannot be its own victim. The loop stops before
        // spades, so a request for trumps would count as a difference.
        for (std::size_t suit = 0; suit < 3; ++suit) expected.values[suit] = {{fromFirst[suit], 0, fromThird[suit]}};
        EXPECT_EQ(IntelectCC(Seat(2), holding(hand), {Seat(1), Suit::Spades, last}), expected) << hand;
    }
}

struct KeepCase {
    const char* cards;
    /// What the first cards gain over their ranks.
    std::vector<int> gains;
};

// Compares what the first cards of each hand gain beyond their rank, which keeps the tables free
// of the rank's share. A row may list fewer gains than it has cards; the rest go unchecked.
void expectGains(Trumps trumps, std::initializer_list<KeepCase> cases) {
    for (const auto& [text, gains] : cases) {
        const Hand cards = holding(text);
        std::vector<int> values = keepValues(cards, trumps);
        for (std::size_t i = 0; i < cards.size(); ++i) values[i] -= number(cards[i].rank);
        // Cuts the values down to those listed, since vectors of different length are never equal.
        values.resize(gains.size());
        EXPECT_EQ(values, gains) << text;
    }
}

// No trumps are given, so high cards and length decide. A lone ace gains 12000, and the card below
// ace and king gains less the lower it is: 6000 for a jack, 2500 for a ten, 1500 for a nine, 800
// for an eight. Long suits lift all their cards, so that in AKQJ5432 the top four reach 20000 and
// even the five 8000. Cards that protect a high one count as well: the deuce gains 500 beside a
// jack, but 8000 as the third card of J32.
TEST(SergeantMajorExchanging, ValuesCardsAtNoTrump) {
    expectGains({}, {
                        {"A", {12000}},
                        {"AKQ", {12000, 12000, 12000}},
                        {"AKJ", {12000, 12000, 6000}},
                        {"AKT", {12000, 12000, 2500}},
                        {"AK9", {12000, 12000, 1500}},
                        {"AK8", {12000, 12000, 800}},
                        {"AK87", {12000, 12000, 1000, 900}},
                        {"AKQJ5432", {20000, 20000, 20000, 20000, 8000}},
                        {"AKQT5432", {21000, 21000, 21000, 17500, 9000}},
                        {"AKQ95432", {19000, 19000, 19000, 12500, 7000}},
                        {"AKQ85432", {17300, 17300, 17300, 7800, 5300}},
                        {"AKJ95432", {15700, 15700, 11700, 6900, 3700}},
                        {"AKJ85432", {16100, 16100, 12100, 6600, 4100}},
                        {"AKT85432", {14900, 14900, 5400, 4400, 2900}},
                        {"AK985432", {14500, 14500, 4000, 3500, 2500}},
                        {"AK875432", {14000, 14000, 3000, 2900, 2000}},
                        {"AK8754", {13200, 13200, 2200, 2100, 1200}},
                        {"AK875", {12600, 12600, 1600, 1500, 600}},
                        {"AQ", {12000, 3000}},
                        {"AQT", {12000, 0, 1300}},
                        {"AQ9", {12000, 0, 700}},
                        {"AQJ65432", {13300, 1300, 2700, 1300}},
                        {"AQ965432", {13050, 1050, 1550, 1050}},
                        {"AJ", {12000, 220}},
                        {"AJ965432", {12850, 1200, 1100, 850}},
                        {"A2", {12000, 450}},
                        {"AT965432", {12700, 1200, 950, 700}},
                        {"K", {1500}},
                        {"KQ", {4500, 3500}},
                        {"KQ2", {4500, 4200, 3400}},
                        {"KT2", {4500, 3500, 1800}},
                        {"KQ765432", {5500, 5250, 4400, 1000}},
                        {"KJ765432", {5400, 4850, 3700, 900}},
                        {"KT765432", {4960, 4010, 2660, 460}},
                        {"Q", {800}},
                        {"QJ", {2000, 2500}},
                        {"QT", {2000, 1700}},
                        {"QT2", {4000, 3500, 2000}},
                        {"QJT65432", {4550, 4350, 3150, 550}},
                        {"J", {300}},
                        {"J2", {600, 500}},
                        {"J32", {1200, 1000, 8000}},
                        {"J8765432", {2400, 2200, 2000, 1800, 400}},
                        {"T5432", {0}},
                        {"T8765432", {200, 200}},
                    });
}

// Even the deuce of trumps gains 10000, more than the 8150 of the best side ace here, so trumps
// are the last to go. A side king gains 800 alone, 3008 with its queen and 5030 with queen and
// deuce. With three side suits of two low cards, the lower card of the second loses 100 and that
// of the third 200, which singles out a suit to get rid of. When the hearts are a single card, the
// deuce of diamonds keeps its 8.
TEST(SergeantMajorExchanging, ValuesCardsWithTrumps) {
    expectGains(Suit::Spades, {
                                  {"...2", {10000}},
                                  {"A", {8000}},
                                  {"K", {800}},
                                  {"Q", {100}},
                                  {"J", {10}},
                                  {"65432", {550}},
                                  {"765432", {700}},
                                  {"98765432", {800}},
                                  {"AKQ2", {8150, 6270, 870, 870}},
                                  {"AQJ", {8030, 1410, 610}},
                                  {"AQT2", {8150, 1730, 530, 530}},
                                  {"KQ", {3008, 1848}},
                                  {"KQ2", {5030, 2070, 650}},
                                  {"AJ2", {8030, 480, 80}},
                                  {"AJ32", {8150, 800, 200}},
                                  {"KJ", {3008, 1238}},
                                  {"KJ2", {5030, 1360, 480}},
                                  {"KJ32", {5150, 1530, 600, 260}},
                                  {"QJ", {808, 488}},
                                  {"QJ2", {1230, 630, 390}},
                                  {"QJ32", {1550, 910, 580, 340}},
                                  {"AT", {8008, 8}},
                                  {"AT2", {8030, 200, 120}},
                                  {"KT2", {5030, 1200, 420}},
                                  {"QT", {808, 418}},
                                  {"QT2", {1230, 660, 380}},
                                  {"JT", {38, 18}},
                                  {"JT2", {100, 70, 40}},
                                  {"JT32", {250, 260, 200, 170}},
                                  {"32.32.32.432", {8, 8, 8, -92, 8, -192}},
                                  {"32.32.2.432", {8, 8, 8, 8}},
                              });
}

// The result lists swaps in order, and talon cards not worth having are left. In the first row 3H
// and 5H go, which leaves the ace alone in hearts, and 2C makes room for the queen of trumps; the
// nine of hearts stays behind. In the second, without trumps, two low diamonds go for 7H and 8S.
// In the third the hand holds nothing below a nine and the talon only low spades, so no swap is
// made.
TEST(SergeantMajorExchanging, PutsItsLeastWantedCardsAway) {
    const struct {
        Trumps trumps;
        const char* hand;
        const char* talon;
        /// Each card put away, followed by the one taken.
        const char* swaps;
    } cases[] = {
        {Suit::Spades, "J632.Q874.A53.AK952", "4.2.9.Q", "3H 4C 5H 2D 2C QS"},
        {{}, "AQ84.KT953.QT8.AKJ7", ".6.7.T8", "3D 7H 5D 8S"},
        {{}, "AKQJT.AKQJT.AKQJT9", "...5432", ""},
    };
    for (const auto& [trumps, hand, talonText, swaps] : cases) {
        Talon talon;
        // `copy` does not check the room in `talon`, so a row must not list more cards than it
        // holds.
        std::ranges::copy(holding(talonText), talon.begin());
        std::vector<Card> moved;
        // Flattens each swap into two cards, first the one put away, so that the whole sequence
        // can be written as one line of text.
        for (Swap swap : FindBestCards(holding(hand), talon, trumps)) moved.insert(moved.end(), {swap.put, swap.taken});
        EXPECT_EQ(moved, parseCards(swaps)) << hand;
    }
}

}  // namespace
}  // namespace velmora::sergeant_major::test
