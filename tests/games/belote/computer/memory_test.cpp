/*
 * Checks what a computer player's Memory picks up from play and what it lets go of. The first two
 * tests hand a single card straight to noteCard, with hands and trick made up for the purpose, and
 * read the mark it leaves. The other two run play rules on a PlayTable and then look into the
 * memory which that table shares with them.
 */
#include <gtest/gtest.h>

#include "games/belote/computer/all_trumps_lead.h"
#include "games/belote/computer/common_rules.h"
#include "play_case.h"

namespace velmora::belote::test {
namespace {

using enum Contract;
using enum PlayedBy;

TEST(BeloteMemory, ConcludesThatASeatIsOutOfTheLedSuit) {
    const struct {
        Contract contract;
        int leader;
        const char *table, *stillOut;
        PlayedBy player;
        bool concluded;
    } rows[] = {
        {NoTrumps, 1, "7H 7C", "", Remote, true},      {Spades, 2, "7H 8H 7S", "", Computer, true},
        {Hearts, 4, "7H 7C", "", User, true},          {NoTrumps, 4, "8H 7H", "", User, false},
        {AllTrumps, 4, "KH 7C QH", "", Remote, true},  {AllTrumps, 4, "KH 7C QH", "8H", Remote, false},
        {AllTrumps, 3, "KH 7C QH", "", Remote, false}, {AllTrumps, 4, "TH QH", "", User, true},
        {AllTrumps, 4, "AH QH", "", User, false},      {Hearts, 4, "KH QH", "", User, true},
        {Hearts, 4, "TH QH", "", User, false},         {Hearts, 4, "KH TH", "", User, false},
        {Hearts, 1, "8H 7H", "", Computer, true},      {Hearts, 1, "8H 7H", "", Remote, false},
        {Hearts, 1, "8H 7C 7H", "", Computer, false},
    };
    for (const auto& row : rows) {
        Hands hands;
        // All the cards still out go to one hand. With KH 7C QH in all trumps, an 8H here is
        // enough to stop the conclusion about hearts.
        hands[kOwnSeat] = parseCards(row.stillOut);
        const Trick trick{Seat(row.leader), parseCards(row.table)};
        Memory memory;
        memory.noteCard(hands, trick, row.contract, row.player);
        // The card that is judged is the last on the table, so its player sits just before the
        // seat to play: with leader 4 and three cards, seat 3 is next and the mark belongs to seat
        // 2.
        EXPECT_EQ(memory.Pniama[previousSeat(trick.KoiENaRed())][Suit::Hearts], row.concluded) << &row - rows;
    }
}

TEST(BeloteMemory, TakesTheUsersLeadFromUnderAMasterAsARequest) {
    const struct {
        Contract contract;
        const char *led, *kept, *elsewhere;
        PlayedBy player;
        bool asks;
    } rows[] = {
        {NoTrumps, "7H", "AH", "TH", User, true},    {AllTrumps, "AH", "9H", "TH", User, true},
        {NoTrumps, "7H", "TH", "AH", User, false},   {NoTrumps, "TH", "AH", "", User, false},
        {NoTrumps, "KH", "7H", "", User, false},     {Spades, "7H", "AH", "TH", User, false},
        {NoTrumps, "7H", "AH", "TH", Remote, false},
    };
    for (const auto& row : rows) {
        // The kept card has to be master of the led suit: 7H from AH is a request, but 7H from TH
        // is not while AH is in another hand. The led card is in neither hand, since it is noted
        // after it was played.
        const Hands hands{{parseCards(row.kept), parseCards(row.elsewhere)}};
        Memory memory;
        memory.noteCard(hands, {kOwnSeat, parseCards(row.led)}, row.contract, row.player);
        EXPECT_EQ(memory.Piska[kOwnSeat][Suit::Hearts], row.asks) << &row - rows;
    }
}

TEST(BeloteMemory, UsesUpOnlyTheRequestsThatWereLookedAt) {
    PlayTable table(AllTrumps, {.table = "", .hand = "8H 9H 7S", .asked = "DHS"});
    EXPECT_EQ(PuskIskanaKarta(table.situation()), parseCard("8H"));
    // Diamonds were looked at and dropped, as the hand has none, and hearts gave the 8H. Spades
    // come later and were not reached, so that request stands.
    EXPECT_EQ(table.memory.Piska[kPartner], (PerSuit<bool>{{false, false, false, true}}));

    CheckIzbivane(table.situation());
    EXPECT_EQ(table.memory.Piska[kSelf], (PerSuit<bool>{{false, false, true, false}}));
}

TEST(BeloteMemory, KeepsOnlyTheStartingLengthsIntoTheNextDeal) {
    // The lacking suit and the request are there so that newDeal has something to clear.
    PlayTable table(NoTrumps, {.table = "8C", .hand = "AC 7D 8D 7H 7S 8S 9S AS", .nextLacks = "C", .asked = "D"});
    chooseCard(table.situation());
    table.memory.newDeal();

    Memory expected;
    // The lengths in the order clubs, diamonds, hearts, spades: AC, 7D 8D, 7H and four spades.
    expected.BrBoiaNach[kSelf] = {{1, 2, 1, 4}};
    EXPECT_EQ(table.memory, expected);
}

}  // namespace
}  // namespace velmora::belote::test
