/*
 * Lists the cards that a computer player should choose when one suit is trumps, here always
 * hearts. Four tests follow the places in a trick, two look at the choice between two trumps in
 * the last seat, one asks the ruffing rule by itself, and the last reads what chooseCard leaves in
 * the memory. Trumps rank 7 8 Q K T A 9 J from the lowest, and plain suits 7 8 9 J Q K T A; many
 * of the expected cards make sense only with both orders in mind.
 */
#include <gtest/gtest.h>

#include "games/belote/computer/trump_choice.h"
#include "play_case.h"

namespace velmora::belote::test {
namespace {

using enum Contract;

// clang-format off

TEST(BeloteSuitContract, Leads) {
    // Helping the partner stops when two cards are left, which is the seventh trick: TC 7H leads
    // TC. With only 7H JH in hand, the jack is led against three trumps still out but not against
    // four. A master gives way where it can be ruffed: the next seat with 7H 7D has no club but
    // must follow diamonds, so KD is led and not AC.
    expectPlays(Hearts, {
        // What the partner asked for, but never trumps.
        {.table = "", .hand = "AC 8D KD JH 8H", .expected = "8D", .next = "7H", .asked = "D"},
        {.table = "", .hand = "8C 7H 7S KS", .expected = "7S", .asked = "HS"},
        // The bidder draws trumps.
        {.table = "", .hand = "AC 7D 8D 7S 8S 9S JH 8H", .expected = "JH", .next = "7H"},
        {.table = "", .hand = "KC 7D 8D 7S 8S 9S JH 8H", .expected = "7D", .next = "7H"},
        {"", "AC 7D JH 8H", "AC"},
        {.table = "", .hand = "AC 7D 8D 7S 8S 9S 9H 8H", .expected = "AC", .next = "7H 7C"},
        {.table = "", .hand = "AC 7D 8D 7S 8S QH 9H 8H", .expected = "8H", .next = "7H 7C"},
        {.table = "", .hand = "AC 7D 8D 7S 8S 9H 8H", .expected = "8H", .next = "7H 7C"},
        {.table = "", .hand = "AC 7D 8D 7S QH 9H 8H", .expected = "AC", .next = "7H 7C"},
        {.table = "", .hand = "AC 7D 8D 7S QH 9H 8H", .expected = "8H", .gone = "KH TH AH", .next = "7H 7C"},
        // Its partner helps, until the seventh trick.
        {.table = "", .hand = "TC 7H JH", .expected = "7H", .previous = "8H", .declarer = kPartner},
        {.table = "", .hand = "TC KH AH 9H", .expected = "AH", .previous = "8H", .declarer = kPartner},
        {.table = "", .hand = "TC 7H", .expected = "TC", .previous = "8H", .declarer = kPartner},
        // Only trumps are left.
        {.table = "", .hand = "7H JH", .expected = "JH", .gone = "8H QH KH"},
        {.table = "", .hand = "7H JH", .expected = "7H", .gone = "8H QH"},
        {.table = "", .hand = "7H JH", .expected = "7H", .gone = "8H QH KH", .nextLacks = "H"},
        // The highest master that cannot be ruffed.
        {.table = "", .hand = "7C TC AS", .expected = "AS", .gone = "AC"},
        {.table = "", .hand = "AC KD 7S", .expected = "KD", .gone = "AD TD", .next = "7H 7D"},
        {.table = "", .hand = "AC 7S", .expected = "7S", .previous = "7H"},
        // Into the next seat's void.
        {.table = "", .hand = "7C 8S AS", .expected = "8S", .next = "7H", .nextLacks = "S"},
        {.table = "", .hand = "7C 9D 8S", .expected = "9D", .nextLacks = "DS"},
        {"", "7C KC 8D", "8D"},
    });
}

TEST(BeloteSuitContract, PlaysSecond) {
    // The AC goes up on 8C unless the next seat is thought to lack clubs, as it could then ruff.
    // If that seat is thought to lack hearts too, the ace goes up again. After a trump lead the
    // seat has to play higher if it can: on KH, the queen is too low, and TH does the work of JH.
    expectPlays(Hearts, {
        {"8C", "7C AC", "AC"},
        {.table = "8C", .hand = "7C AC", .expected = "7C", .nextLacks = "C"},
        {.table = "8C", .hand = "7C AC", .expected = "AC", .nextLacks = "CH"},
        {.table = "8C", .hand = "7C JC", .expected = "JC", .gone = "QC KC TC AC", .nextLacks = "C"},
        {"8C", "7C TC", "7C"},
        {"8C", "7D 7H JH", "7H"},
        {"8C", "7D 7H 9H", "9H"},
        {"8C", "7D KD 8S", "8S"},
        {.table = "7H", .hand = "8H 9H", .expected = "9H", .previous = "JH", .declarer = kPrevious},
        {.table = "7H", .hand = "8H 9H", .expected = "8H", .previous = "JH", .declarer = kNext},
        {.table = "7H", .hand = "8H 9H", .expected = "8H", .declarer = kPrevious},
        {"KH", "QH TH JH", "TH"},
    });
}

TEST(BeloteSuitContract, PlaysThird) {
    // The partner led, so the first card on the table is the partner's. KC is given to the
    // partner's AC, but not where the next seat is thought to lack clubs and may ruff. When an
    // opponent has ruffed with QH, a seat that can beat it must do so, and TH is used before JH.
    // From 7H 8H nothing beats the queen, so AD is thrown and the trumps stay.
    expectPlays(Hearts, {
        {"8C 9C", "7C AC", "AC"},
        {"8C 7H", "7C AC", "7C"},
        {"AC 8C", "7C KC", "KC"},
        {.table = "AC 8C", .hand = "7C KC", .expected = "7C", .nextLacks = "C"},
        {"JH 8H", "7H 9H", "7H"},
        {"JH 8H", "7H AH", "AH"},
        {"JH 8H", "7D TS", "TS"},
        {"AH 8H", "7D TS", "7D"},
        {.table = "AC 8C", .hand = "7D TS", .expected = "TS", .next = "7H"},
        {"AC 8C", "7D TS", "7D"},
        {.table = "AC 8C", .hand = "7D TS", .expected = "TS", .nextLacks = "H"},
        {"KC 8C", "AD 7H", "AD"},
        {"KC AC", "AD 7H JH", "7H"},
        {"KC QH", "AD 7H 8H", "AD"},
        {"KC QH", "AD 8H KH", "KH"},
        {"KC QH", "AD 7H TH JH", "TH"},
        {"KC AC", "7D KD 8S", "8S"},
        {"QH TH", "KH AH JH", "AH"},
    });
}

TEST(BeloteSuitContract, PlaysLast) {
    // Nobody plays after this seat, so it is known who holds the trick. On the partner's AC the
    // ten of the suit is given, or TS from another suit while JH is kept. Once an opponent has
    // ruffed, AC cannot win and 7C is played. Against a ruff with TH, KH is too low in the trump
    // order, and so AD goes.
    expectPlays(Hearts, {
        {"8C AC 9C", "7C KC TC", "TC"},
        {"8C AC 9C", "7D TS JH", "TS"},
        {"8C AC 9C", "7H JH", "7H"},
        {"8H 9H QH", "7H AH", "AH"},
        {"8H JH QH", "7D TS", "TS"},
        {"JC 8C QC", "7C KC", "KC"},
        {"JC 8C QC", "7C 9C", "7C"},
        {"AC 8C 9C", "7C TC", "TC"},
        {"JC 8C 7H", "7C AC", "7C"},
        {"JC 8C QC", "7D KD 8S", "8S"},
        {"JC 8C TH", "AD 7H 9H", "9H"},
        {"JC 8C TH", "AD 7H AH JH", "AH"},
        {"JC 8C TH", "AD 7H KH", "AD"},
    });
}

TEST(BeloteSuitContract, ChoosesBetweenTwoTrumpsAfterThePartners) {
    // The partner's trump beats the leader's and the seat before had none, so the trick is won
    // whichever trump is played. What is tested is which one to part with. With JH gone, AH 9H
    // gives the nine on the partner's TH but the ace on KH. On JH, the nine of KH 9H is held back
    // until TH and AH are gone.
    expectPlays(Hearts, {
        {"7H JH 7C", "AH 9H", "9H"},
        {"7H JH 7C", "KH 9H", "KH"},
        {.table = "7H JH 7C", .hand = "KH 9H", .expected = "9H", .gone = "TH AH"},
        {.table = "QH JH 7C", .hand = "7H 8H", .expected = "7H", .gone = "KH TH AH 9H"},
        {"8H 9H 7C", "7H JH", "JH"},
        {"7H AH 7C", "9H JH", "JH"},
        {"7H TH 7C", "AH JH", "AH"},
        {.table = "7H TH 7C", .hand = "AH 9H", .expected = "9H", .gone = "JH"},
        {"7H KH 7C", "TH JH", "TH"},
        {"7H KH 7C", "9H JH", "JH"},
        {.table = "7H KH 7C", .hand = "AH 9H", .expected = "AH", .gone = "JH"},
        {.table = "7H KH 7C", .hand = "TH AH", .expected = "AH", .gone = "JH 9H"},
        {"7H QH 7C", "KH JH", "KH"},
        {.table = "7H QH 7C", .hand = "KH 9H", .expected = "9H", .gone = "JH"},
        {.table = "7H QH 7C", .hand = "TH 9H", .expected = "TH", .gone = "JH"},
        {"7H 8H 7C", "9H JH", "9H"},
    });
}

TEST(BeloteSuitContract, ChoosesBetweenTwoTrumpsAfterAnOpponents) {
    // An opponent holds the trick, and either trump in the hand would take it. The nine is used
    // while JH is still out and could catch it later: KH is taken with 9H from TH 9H. Once JH is
    // gone the nine is the highest trump, so TH is played and the nine is kept.
    expectPlays(Hearts, {
        {"AH 7C 7D", "9H JH", "9H"},
        {"TH 7C 7D", "AH JH", "AH"},
        {"TH 7C 7D", "9H JH", "9H"},
        {"7H 7C TH", "AH 9H", "9H"},
        {"KH 7C 7D", "TH 9H", "9H"},
        {.table = "KH 7C 7D", .hand = "TH 9H", .expected = "TH", .gone = "JH"},
        {"KH 7C 7D", "TH AH", "AH"},
        {"QH 7C 7D", "KH 9H", "9H"},
        {.table = "QH 7C 7D", .hand = "KH 9H", .expected = "KH", .gone = "JH"},
        {"QH 7C 7D", "KH AH", "KH"},
        {"QH 7C 7D", "KH TH", "KH"},
        {"8H 7C 7D", "TH 9H", "TH"},
        {"8H 7C 7D", "KH TH", "TH"},
        {"8H 7C 7D", "QH KH", "KH"},
        {"7H 7C 7D", "8H QH", "QH"},
        {"7H 7C 7D", "8H KH", "8H"},
    });
}

TEST(BeloteSuitContract, RuffsWithATrumpThatIsInDangerOrHasAnEqual) {
    // An empty answer means that the rule leaves the choice to others. The 9H is in danger while
    // JH is out, and no longer when it is gone. Two trumps are equals when no card is left between
    // them: KH and AH become so once TH is gone, and QH and TH once KH is.
    expectChoices(Hearts, Cakane, {
        {"7C", "JH", "JH"},
        {"7C", "7H JH", ""},
        {"7C", "7H 9H", "9H"},
        {.table = "7C", .hand = "7H 9H", .expected = "", .gone = "JH"},
        {"7C", "7H AH 9H", "9H"},
        {"7C", "AH 9H JH", ""},
        {"7C", "7H KH AH", ""},
        {.table = "7C", .hand = "7H KH AH", .expected = "AH", .gone = "TH"},
        {.table = "7C", .hand = "7H QH TH", .expected = "TH", .gone = "KH"},
        {.table = "7C", .hand = "7H TH JH", .expected = "", .gone = "8H QH KH"},
        {"7C", "7H 8H KH", "KH"},
        {"7C", "7H 8H QH", ""},
    });
}

// clang-format on

TEST(BeloteSuitContract, AdmitsToHavingNoTrumpsOnlyAtCertainPoints) {
    // The hand has neither a club nor a trump in any row, yet the mark is made only in some. On
    // 8C, throwing AD admits it and throwing 7D does not. While the partner's AC holds the trick,
    // no trump was called for, so neither card admits anything.
    const struct {
        const char *table, *hand;
        bool admits;
    } rows[] = {
        {"8C", "7D", false},      {"8C", "AD", true},        {"8C AC", "7D", true},     {"AC 8C", "7D", false},
        {"8C 7C 9C", "AD", true}, {"8C 7C 9C", "7D", false}, {"8C 7C 7H", "AD", false}, {"8C AC 9C", "AD", false},
    };
    for (const auto& row : rows) {
        // The expected card stays empty because PlayTable does not read it. chooseCard is called
        // here for what it writes into the memory, not for its answer.
        PlayTable table(Hearts, {row.table, row.hand, ""});
        chooseCard(table.situation());
        EXPECT_EQ(table.memory.Pniama[kSelf][Suit::Hearts], row.admits) << row.table << " / " << row.hand;
    }
}

}  // namespace
}  // namespace velmora::belote::test
