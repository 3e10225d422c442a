/*
 * Lists the cards that a computer player should choose in no trumps, with one test for each place
 * in the trick. Each row goes through expectPlays to chooseCard, and the rows mostly come in
 * groups that differ in one detail, so that a failure points to the condition that decides. The
 * partner holds whatever a row does not name, which makes an unnamed high card the partner's.
 */
#include <gtest/gtest.h>

#include "play_case.h"

namespace velmora::belote::test {
namespace {

using enum Contract;

// clang-format off

TEST(BeloteNoTrumps, Leads) {
    // A row without a draw also demands that no random number is used. The bid rows draw 1, which
    // would lead the AS in the first hand, to show that an opponent's spade bid turns the lead to
    // AC.
    expectPlays(NoTrumps, {
        // Two bare aces give 29 chances in a hundred of starting with the long suit.
        {.table = "", .hand = "AC 7D 8D 7H 7S 8S 9S AS", .expected = "AS", .draw = 29},
        {.table = "", .hand = "AC 7D 8D 7H 7S 8S 9S AS", .expected = "AC", .draw = 30},
        {.table = "", .hand = "AC 7D 8D 7H 7S 8S 9S AS", .expected = "AC", .bid = {{kNext, Suit::Spades}}, .draw = 1},
        {.table = "", .hand = "AC 7D AD 7H 8H 7S 8S AS", .expected = "AC", .bid = {{kPrevious, Suit::Spades}},
         .draw = 1},
        {.table = "", .hand = "AC 7D 8D AD 7H 7S 8S AS", .expected = "AD", .draw = 1},
        {.table = "", .hand = "AC 7D 8D 7H 8H KS TS AS", .expected = "AS", .draw = 100},
        // Without a master card: what the partner asked for, else the lowest.
        {.table = "", .hand = "8C 7D 9H KH 9S", .expected = "9H", .asked = "HS"},
        {"", "8C KC 7D TD 9S", "7D"},
    });
}

TEST(BeloteNoTrumps, PlaysSecond) {
    // After 7H, the ten goes up from 8H TH when the leader holds AH and has the contract. Let the
    // next seat be declarer, leave AH with the partner or add 9H to the hand, and 8H is played.
    expectPlays(NoTrumps, {
        {"AH", "7H TH", "TH"},
        {.table = "7H", .hand = "8H TH", .expected = "TH", .previous = "AH", .declarer = kPrevious},
        {.table = "7H", .hand = "8H TH", .expected = "8H", .previous = "AH", .declarer = kNext},
        {.table = "7H", .hand = "8H TH", .expected = "8H", .declarer = kPrevious},
        {.table = "7H", .hand = "8H 9H TH", .expected = "8H", .previous = "AH", .declarer = kPrevious},
        {"7H", "7C KC 8D", "8D"},
    });
}

TEST(BeloteNoTrumps, PlaysThird) {
    // The partner has led and an opponent has followed. KH is kept once TH is gone, being the
    // highest heart left, but it is played when just 8H is still out. When hearts are lacking, AC
    // is thrown from 7C AC with TC alone out, and kept with KC and TC out.
    expectPlays(NoTrumps, {
        {"8H KH", "7H AH", "AH"},
        {"KH 8H", "7H AH", "7H"},
        {.table = "AH 7H", .hand = "9H KH", .expected = "9H", .gone = "TH"},
        {.table = "AH 7H", .hand = "9H KH", .expected = "KH", .gone = "TH QH JH"},
        {"AH 7H", "9H KH", "KH"},
        {"AH 8H", "7H KH TH", "TH"},
        {.table = "AH 8H", .hand = "7H 9H JH", .expected = "JH", .gone = "TH KH QH"},
        {"AH 8H", "7H 9H TH", "7H"},
        {"AH 8H", "7H 9H KH", "KH"},
        {.table = "AH 8H", .hand = "7H 9H TH", .expected = "TH", .declarer = kPartner},
        {.table = "AH 8H", .hand = "7H 9H TH", .expected = "TH", .bid = {{kPartner, Suit::Hearts}}},
        {"AH 8H", "JH QH TH", "QH"},
        {.table = "AH 8H", .hand = "7C 8C AC", .expected = "AC", .gone = "9C JC QC KC TC"},
        {.table = "AH 8H", .hand = "7C 8C AC", .expected = "7C", .gone = "9C JC QC KC"},
        {.table = "AH KC", .hand = "7C 8C AC", .expected = "AC", .gone = "9C JC QC"},
        {.table = "AH 8H", .hand = "7C AC", .expected = "AC", .gone = "8C 9C JC QC KC"},
        {.table = "AH 8H", .hand = "7C AC", .expected = "7C", .gone = "8C 9C JC QC"},
        {"TH AH", "7C TD", "TD"},
        {"TH 8H", "7C TD", "7C"},
    });
}

TEST(BeloteNoTrumps, PlaysLast) {
    // The next seat led and the partner played second, so in 7H JH 8H the trick is the partner's
    // and in JH 7H 8H an opponent's. Against JH the queen is enough and AH is saved; against KH
    // the ace is needed.
    expectPlays(NoTrumps, {
        {"7H JH 8H", "9H TH", "TH"},
        {"7H JH 8H", "QH AH", "QH"},
        {"7H JH 8H", "9H AH", "9H"},
        {.table = "7H JH 8H", .hand = "7C AC", .expected = "AC", .gone = "8C 9C JC QC KC"},
        {"7H JH 8H", "7C TD", "TD"},
        {"JH 7H 8H", "7C TD", "7C"},
        {"JH 7H 8H", "QH AH", "QH"},
        {"JH 7H KH", "QH AH", "AH"},
        {"JH 7H 8H", "TH AH", "AH"},
        {"JH 7H 8H", "9H TH", "9H"},
    });
}

// clang-format on

}  // namespace
}  // namespace velmora::belote::test
