#include <gtest/gtest.h>

#include "play_case.h"

namespace velmora::belote::test {
namespace {

using enum Contract;

// clang-format off

TEST(BeloteCardQueries, TheLowestCardIsAnyPlainOneBeforeATrump) {
    const Rule lowest = [](const Situation& s) -> Choice { return s.MinCard(); };
    expectChoices(Spades, lowest, {
        {"", "AC 7S", "AC"},
        {"", "7S 8S", "7S"},
    });
    expectChoices(AllTrumps, lowest, {{"", "AC QH 9H", "QH"}});
    // By rank first, then clubs before diamonds.
    expectChoices(NoTrumps, lowest, {{"", "8C 7H 7D", "7D"}});
}

TEST(BeloteCardQueries, AMasterCardHasNoHigherOneOfItsSuitInAnyHand) {
    const Card ten = parseCard("TH").value();
    const Rule tenIsMaster = [ten](const Situation& s) { return onlyIf(s.CheckVlastnaKarta(ten), ten); };
    expectChoices(NoTrumps, tenIsMaster, {
        // The ace counts even in the seat's own hand.
        {"", "TH AH", ""},
        {"", "7H TH", ""},
        // Once it is on the table, or gone, the ten is master.
        {"AH", "7H TH", "TH"},
        {.table = "", .hand = "7H TH", .expected = "TH", .gone = "AH"},
    });
}

// clang-format on

TEST(BeloteCardQueries, CardsOnTheTableAreNoLongerOut) {
    PlayTable table(NoTrumps, {"7H", "8H 9H 7C", ""});
    const Situation s = table.situation();
    EXPECT_EQ(s.countOut(Suit::Hearts), 7);
    EXPECT_EQ(s.countElsewhere(Suit::Hearts), 5);
    EXPECT_FALSE(s.CheckCard(parseCard("7H").value()));
    EXPECT_TRUE(s.inAnotherHand(parseCard("AH").value()));
}

}  // namespace
}  // namespace velmora::belote::test
