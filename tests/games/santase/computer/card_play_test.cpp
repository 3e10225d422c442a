/*
 * Holds the computer's choice of a card to tables of small positions. expectCards builds each
 * sketch for one phase of the talon, asks IntelectBoia for a place and compares the card found
 * there. Many rows come in pairs that differ by a point or a card, so together they mark the edge
 * of a rule. A card that the sketch does not name counts as gone, which often decides the answer.
 */
#include <gmock/gmock.h>

#include "games/santase/computer/computer_player.h"
#include "games/santase/fixtures/positions.h"

namespace velmora::santase {
namespace {

// One row of a table: why goes into the failure message, and plays is the card the computer must
// choose. In the sketch, own is the computer's hand and other its opponent's.
struct Case {
    const char* why;
    Sketch sketch;
    const char* plays;
};

void expectCards(Phase phase, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Position position = positionOf(c.sketch, phase);
        // IntelectBoia counts places from 1, hence the - 1. EXPECT_EQ lets the remaining rows run
        // after a mismatch.
        EXPECT_EQ(toString(position.hands[kOtherSeat].at(IntelectBoia(position) - 1)), c.plays) << c.why;
    }
}

constexpr Suit kClubs = Suit::Clubs;

// Spades are trumps unless a case says otherwise.
// clang-format off

TEST(SantaseComputer, ThrowsItsCardsAwayInAFixedOrder) {
    // Trumps are never thrown here, so it takes two rounds to see all four suits in the order.
    for (const Suit trumps : {Suit::Spades, Suit::Clubs}) {
        // The led ace of trumps cannot be beaten, so each answer is a pure discard. The hand is
        // written in the order itself: nine, jack, queen, king, ten, with the suits as S H D C,
        // but as C D H S for jacks and kings. Without its trumps it gives the expected lists.
        Position position = positionOf({.own = "9S 9H 9D 9C JC JD JH JS QS QH QD QC KC KD KH KS TS TH TD TC",
                                        .lead = trumps == kClubs ? "AC" : "AS", .trumps = trumps}, Phase::TalonOpen);
        // A reference, so that a card erased below is also missing when IntelectBoia is asked
        // again.
        Hand& hand = position.hands[kOtherSeat];
        Hand thrown;
        while (thrown.size() < 15) std::erase(hand, thrown.emplace_back(hand.at(IntelectBoia(position) - 1)));
        EXPECT_EQ(thrown, parseCards(trumps == kClubs ? "9S 9H 9D JD JH JS QS QH QD KD KH KS TS TH TD"
                                                      : "9H 9D 9C JC JD JH QH QD QC KC KD KH TH TD TC"));
    }
}

TEST(SantaseComputer, LeadsWithTheTalonOpen) {
    // 45 + 11 for the ace + 10 for the ten make 66, so the run starts; from 44 it ends at 65. A
    // single gone card is bridged, but with 50 the ace and king give 65, and the jack behind a
    // second gap is not added.
    expectCards(Phase::TalonOpen, {
        {"the run of trumps reaches 66", {.own = "9C AS TS", .points = 45}, "AS"},
        {"it falls one short", {.own = "9C AS TS", .points = 44}, "9C"},
        {"it bridges a gone card", {.own = "9C AS KS JS", .other = "QS", .points = 51}, "AS"},
        {"and goes on beyond it", {.own = "9C AS TS QS JS", .points = 40}, "AS"},
        {"but not over a second gap", {.own = "9C AS KS JS", .points = 50}, "9C"},
        {"nor over two gone cards", {.own = "9C AS QS", .points = 54}, "9C"},
        {"nor over a card still out", {.own = "9C AS KS", .faceUp = "TS", .points = 54}, "9C"},
        {"a marriage counts towards it", {.own = "QD KD AS", .points = 35}, "AS"},
        {"the forty as forty", {.own = "9C QS KS", .points = 19}, "KS"},
        {"the face-up ace is no threat", {.own = "9C TS", .faceUp = "AS", .points = 56}, "TS"},
        {"an ace in the talon is", {.own = "9C TS", .talon = "AS", .points = 56}, "9C"},
        {"and one in the other hand", {.own = "9C TS", .other = "AS", .points = 56}, "9C"},
        {"no trump to run: the first card", {.own = "AC QD KD 9H", .points = 46}, "AC"},
        {"the forty before a twenty", {.own = "QC KC QS KS", .other = "AS"}, "QS"},
        {"the first twenty", {.own = "9C QD KD QH KH"}, "QD"},
        {"first trick: an ace spares the marriage", {.own = "TC AD QH KH AH", .tricks = 0}, "AD"},
        {"but not the ace of trumps", {.own = "TC QH KH AS", .tricks = 0}, "QH"},
        {"a lone queen is not spared", {.own = "AD QH KD", .tricks = 0}, "QH"},
        {"only aces and trumps", {.own = "AH AD 9S"}, "AD"},
    });
}

TEST(SantaseComputer, LeadsWithTheTalonClosed) {
    // Drawing trumps needs at least as many rounds as the other hand has trumps: AS TS against 9S
    // JS goes ahead, but against 9S JS QS it leads AC. In AS KS the ten is gone, so the king makes
    // a second round.
    expectCards(Phase::TalonClosed, {
        {"the closed talon is no threat", {.own = "QC KC TS", .talon = "AS", .points = 36}, "TS"},
        {"a marriage before drawing trumps", {.own = "QC KC AS", .other = "9S"}, "QC"},
        {"draws as many trumps as it has rounds", {.own = "AC 9D AS TS", .other = "9C 9S JS"}, "AS"},
        {"but no more", {.own = "AC 9D AS TS", .other = "9C 9S JS QS"}, "AC"},
        {"a card beyond a gap is one more round", {.own = "AC 9D AS KS", .other = "9S JS"}, "AS"},
        {"not without the master", {.own = "AC 9D TS", .other = "AS"}, "9D"},
        {"not when every plain suit is beaten", {.own = "9C 9D 9H AS", .other = "AC AD AH 9S"}, "9H"},
        {"a suit that it lacks is not beaten", {.own = "9C 9D AS", .other = "AC AD AH 9S"}, "AS"},
        {"no trump against one: the first card", {.own = "TC 9D", .other = "AC AD 9S"}, "TC"},
        {"the first master that must be followed", {.own = "AC KD TH AH", .other = "AD 9H"}, "AH"},
        {"not a trump master", {.own = "JC 9D 9H AS", .other = "AC AD AH 9S JS"}, "9H"},
        {"only aces and trumps", {.own = "AH AD 9S"}, "AD"},
    });
}

TEST(SantaseComputer, TakesATrickThatWinsTheDeal) {
    // The sum takes in the card, the lead and a marriage in hand: 32 + 20 + 10 + 4 = 66. A master
    // trump may add the ace to be led next, 40 + 11 + 4 + 11, but a lesser trump may not, though
    // its sum would be 70.
    expectCards(Phase::TalonOpen, {
        {"but never a trump lead", {.own = "JC AS", .lead = "TS", .points = 60}, "JC"},
        {"unless it has only trumps", {.own = "KS AS", .lead = "JS"}, "KS"},
        {"with its highest trump", {.own = "9C AD 9S TS", .lead = "KD", .points = 52}, "TS"},
        {"counting a marriage", {.own = "9C QH KH TS", .lead = "KD", .points = 32}, "TS"},
        {"one short", {.own = "9C QH KH TS", .lead = "KD", .points = 31}, "9C"},
        {"no marriage in the first trick", {.own = "9C QS KS AS", .lead = "KD", .points = 20, .tricks = 0}, "9C"},
        {"in the suit", {.own = "AD JS", .lead = "TD", .points = 45}, "AD"},
        {"with the master trump, and the suit next", {.own = "AD AS", .lead = "KD", .points = 40}, "AS"},
        {"one short of that", {.own = "AD AS", .lead = "KD", .points = 39}, "AD"},
        {"not with a lesser trump", {.own = "AD TS", .lead = "KD", .talon = "AS", .points = 45}, "AD"},
    });
}

TEST(SantaseComputer, TrumpsATenOrAnAce) {
    // The nine is kept for an exchange with a face-up ace, but not with a jack. The forty is near
    // from 14 points on, and a master ace adds its 11: 3 + 11 reach that, 2 + 11 do not.
    expectCards(Phase::TalonOpen, {
        {"though it holds the ace", {.own = "AD JS", .lead = "TD"}, "JS"},
        {"but not in clubs", {.own = "AC JS", .lead = "TC"}, "AC"},
        {"not a king", {.own = "9C JS", .lead = "KD"}, "9C"},
        {"with the nine, if it would only fetch the jack", {.own = "9S AS", .lead = "AD", .faceUp = "JS"}, "9S"},
        {"else it keeps the nine", {.own = "9C 9S", .lead = "AD", .faceUp = "AS"}, "9C"},
        {"unless the forty is near", {.own = "9S JS QS", .lead = "TD", .talon = "KS", .points = 14}, "9S"},
        {"not near enough", {.own = "9S JS QS", .lead = "TD", .talon = "KS", .points = 13}, "JS"},
        {"or lost", {.own = "9S JS QS", .lead = "TD", .points = 14}, "JS"},
        {"a master trump brings it nearer", {.own = "9S QS AS", .lead = "TD", .talon = "KS", .points = 3}, "9S"},
        {"by its points only", {.own = "9S QS AS", .lead = "TD", .talon = "KS", .points = 2}, "AS"},
        {"the ace before the ten", {.own = "TS AS", .lead = "AD"}, "AS"},
        {"the ten before the king", {.own = "KS TS", .lead = "AD"}, "TS"},
        {"a widowed king", {.own = "9C KS", .lead = "AD"}, "KS"},
        {"a widowed queen", {.own = "9C QS", .lead = "AD"}, "QS"},
        {"not one that may still marry", {.own = "9C KS", .lead = "AD", .other = "QS"}, "9C"},
    });
}

TEST(SantaseComputer, TakesInTheSuitButMindsItsMarriages) {
    // The suits are not interchangeable in these rows: with the queen in the talon, the king of
    // diamonds is held back, while the kings of clubs and hearts take the trick. The card that
    // would be thrown instead matters too, as it may have a marriage to come.
    expectCards(Phase::TalonOpen, {
        {"clubs: the jack over the nine", {.own = "JC KC", .lead = "9C"}, "JC"},
        {"clubs: not under an ace", {.own = "JC AC", .lead = "9C"}, "AC"},
        {"clubs: the king regardless", {.own = "KC 9H", .lead = "JC", .talon = "QC"}, "KC"},
        {"it cannot take the trick", {.own = "QD 9H", .lead = "KD"}, "9H"},
        {"and has nothing to throw", {.own = "AH AC", .lead = "KD"}, "AC"},
        {"a ten at once", {.own = "JD TD 9H", .lead = "9D"}, "TD"},
        {"the jack saves the king", {.own = "JD KD 9H", .lead = "9D", .other = "QD"}, "JD"},
        {"whose queen is gone", {.own = "JD KD 9H", .lead = "9D"}, "KD"},
        {"diamonds: a widowed king", {.own = "KD 9H", .lead = "JD"}, "KD"},
        {"diamonds: its queen is the other's", {.own = "KD 9H", .lead = "JD", .other = "QD"}, "KD"},
        {"diamonds: its queen may come", {.own = "KD 9H", .lead = "JD", .talon = "QD"}, "9H"},
        {"spades alike", {.own = "QS 9H", .lead = "JS", .talon = "KS", .trumps = kClubs}, "9H"},
        {"hearts: its queen may come", {.own = "KH 9D", .lead = "JH", .talon = "QH"}, "KH"},
        {"hearts: a widowed king", {.own = "KH 9D", .lead = "JH"}, "9D"},
        {"the discard may marry too", {.own = "KD QH", .lead = "JD", .talon = "QD KH"}, "KD"},
        {"or is married", {.own = "KD QH KH", .lead = "JD", .talon = "QD"}, "KD"},
        {"or cannot", {.own = "KD QH", .lead = "JD", .other = "KH", .talon = "QD"}, "QH"},
        {"the discard is its own queen", {.own = "QD KD", .lead = "JD"}, "QD"},
    });
}

TEST(SantaseComputer, AnswersWithTheTalonClosed) {
    // 51 + 11 + 4 make 66, so it ruffs with the ace; from 50 the sum is 65, the marriage is not
    // added, and the nine goes. On a trump lead the queen beats the jack and saves the ace, but
    // the nine cannot, so there the ace is played.
    expectCards(Phase::TalonClosed, {
        {"ruffs high to win", {.own = "9S AS", .lead = "KD", .points = 51}, "AS"},
        {"else low, marriage or not", {.own = "QC KC 9S AS", .lead = "KD", .points = 50}, "9S"},
        {"with the higher of two that is no master", {.own = "9S TS", .lead = "KD", .other = "AS"}, "TS"},
        {"not of three", {.own = "9S JS TS", .lead = "KD", .other = "AS"}, "9S"},
        {"not on spades", {.own = "9C TC", .lead = "KS", .other = "AC", .trumps = kClubs}, "9C"},
        {"no trump: the first card", {.own = "AC 9H", .lead = "KD"}, "AC"},
        {"beats with its highest", {.own = "9D KD AD", .lead = "JD"}, "AD"},
        {"follows with its lowest", {.own = "9C JD KD", .lead = "TD"}, "JD"},
        {"a trump lead without trumps", {.own = "AC 9H", .lead = "KS"}, "9H"},
        {"keeps its master if the lowest will do", {.own = "QS AS", .lead = "JS"}, "QS"},
        {"but only a master", {.own = "QS TS", .lead = "JS", .other = "AS"}, "TS"},
        {"the lowest will not do", {.own = "9S KS AS", .lead = "JS"}, "AS"},
        {"nothing will do", {.own = "9S KS", .lead = "TS"}, "9S"},
    });
}

// clang-format on

}  // namespace
}  // namespace velmora::santase
