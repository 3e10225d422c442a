/*
 * Tests which card is thrown when the seat on turn cannot follow suit. Potential is first checked
 * as a number for a single suit; then whole positions go through dealOf to IntelectPlayer, which
 * has to pick the suit of least worth and throw its lowest card.
 */
#include "games/bridge/computer/play/discard.h"

#include "play_cases.h"

namespace velmora::bridge {
namespace {

TEST(BridgeDiscard, ValuesASuitByItsLowestCardAndItsLength) {
    struct Row {
        std::string_view own, partner, opponents;
        double worth;
    };
    // clang-format off
    const Row rows[] = {
        {"Q", "", "93", 55},          {"A", "2", "KQJT9876", 60},   {"A", "2", "KQJT987", 0},
        {"K", "2", "AQJ", 25},        {"AK", "", "", 32},           {"K", "A", "", 0},
        {"AQ", "32", "KJ", 13},       {"Q", "2", "AKJT98765", 15},  {"K4", "7", "A", 6.5},
        {"86", "A", "J52", 13.5},     {"KQ2", "A43", "JT98", 27},   {"5432", "76", "AKQ", 2.5},
        {"2", "", "AKQJT987", -3},     {"A", "2", "", 50},           {"A", "2", "KQJT98", 58},
    };
    // clang-format on
    for (const Row& row : rows) {
        // Only spades are dealt: South gets the row's own cards, North the partner's, and dealOf
        // puts all the opponents' cards with West.
        const Deal deal = dealOf({"", "1NT", kSouth, row.own, row.partner, row.opponents});
        const play::Picture picture(deal, kSouth, kNorth);
        EXPECT_EQ(play::Potential(picture.suit(number(Suit::Spades))), row.worth) << row.own << " " << row.partner;
    }
}

// In the first position spades are worth 13.5, diamonds 55 and clubs 6.5, as the rows of the test
// above have it, so the 4 of clubs goes.
TEST(BridgeDiscard, ThrowsTheLowestCardOfTheWeakestSuit) {
    // clang-format off
    expectCards({
        {"the least worth", "1NT", kSouth, "86.-.Q.K4", "A.5.-.7", "J52.T.93.A", "2H", "4C"},
        {"the same with hearts trumps", "1H", kSouth, "86.-.Q.K4", "A.5.-.7", "J52.T.93.A", "2H", "4C"},
        {"the first of equals", "1NT", kSouth, "32.-.32.-", "54.-.54.-", "AKQ.-.AKQ.-", "2H", "2D"},
        {"also of unequal length", "1NT", kSouth, "32.-.432.-", "54.-.765.-", "AKQ.-.AKQ.-", "2H", "2D"},
        {"a short suit with trumps about", "1H", kSouth, "32.-.432.-", "54.-.765.-", "AKQ.-.AKQ.-", "2H", "2S"},
        {"an ace rather than a trump", "1S", kSouth, "2.-.A.-", "-.A.-.-", "", "2H", "AD"},
        {"a trump from nothing else", "1S", kSouth, "32.-.-.-", "-.A.-.-", "", "2H", "2S"},
    });
    // clang-format on
}

TEST(BridgeDiscard, ADefenderKeepsItsPartnersSuit) {
    const Deal deal = dealOf({"", "1NT", kWest, "2.-.-.2", "", "AKQJT.-.-.AKQJT", "2H"});
    EXPECT_EQ(IntelectPlayer(deal), parseCard("2C"));

    // Only the ace of clubs moves, from the declarer to East. Clubs are now the suit to keep, and
    // West parts with its spade instead.
    DealProgress changed = deal.progress();
    changed.hands[kSouth] = parseHand("AKQJT.-.-.KQJT");
    changed.hands[kEast] = parseHand("-.-.-.A");
    EXPECT_EQ(IntelectPlayer(Deal(changed)), parseCard("2S"));
}

}  // namespace
}  // namespace velmora::bridge
