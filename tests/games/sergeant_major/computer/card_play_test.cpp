/*
 * Holds the computer's choice of card and its discard scores to fixed tables of positions. A row
 * is short text; situationOf turns it into the hands, trick, voids and sure cards that the choice
 * works from, and expectPlays or expectScores compares the answer with the row. The groups follow
 * the seat's place in the trick: leading, second, third, then throwing away. Rows share no state,
 * so their order is free. Many stand in pairs that differ by one card or one known fact, and such
 * a pair fixes the point where the decision turns.
 */
#include "games/sergeant_major/computer/card_play.h"

#include <sstream>

#include <gtest/gtest.h>

#include "games/sergeant_major/computer/discards.h"
#include "holdings.h"

namespace velmora::sergeant_major::test {
namespace {

// A Trumps built from nothing stands for a deal without a trump suit; one built from a Suit names
// it.
constexpr Trumps kNoTrump;
constexpr Trumps kSpades = Suit::Spades;

/// A moment of play and the card that it calls for.
struct PlayCase {
    // The cards already played to the trick, in order of play and parted by spaces. Empty means
    // that the seat leads.
    const char* table;
    // In the notation of holding(): "K32.2..2" is three clubs, one diamond, no heart and one
    // spade.
    const char* hand;
    /// The cards of the other two hands together.
    const char* out;
    // Compared as text with toString(), so the rank comes first and the suit letter after it, as
    // in "TC" for the ten of clubs.
    const char* expected;
    /// What is known of the seats: "3H" says that seat 3 has no hearts, "1KH" that seat 1 holds the king.
    const char* known = "";
    // The seat that chooses. It also settles who led, since the leader is counted back from here
    // by the number of cards on the table.
    int seat = 2;
};

// Builds the position for a row. All outside cards go to the next seat and the third hand stays
// empty, even where the row says that seat 1 holds one of them or that seat 3 is void. The rows
// therefore rely on a choice that takes the other hands as one pool and learns who holds what from
// the voids and sure cards alone.
Situation situationOf(Trumps trumps, const PlayCase& row) {
    const Seat seat(row.seat);
    Hands hands;
    hands[seat] = holding(row.hand);
    hands[after(seat)] = holding(row.out);

    Voids voids;
    std::vector<SureCard> sure;
    std::istringstream words(row.known);
    // Words are told apart by length: "1KC" has three characters and names a card, "3C" has two
    // and names a suit.
    for (std::string word; words >> word;) {
        const Seat holder(word[0] - '0');
        if (word.size() == 3) {
            sure.push_back({parseCard(word.substr(1)).value(), holder});
        } else {
            // parseCard reads whole cards only, so a 2 is put before the suit letter: "3H" becomes
            // seat 3 and "2H", of which just the suit is used.
            voids[holder][parseCard(std::string{'2', word[1]}).value().suit] = true;
        }
    }

    const std::vector<Card> table = parseCards(row.table);
    // The leader sits as many seats back as there are cards on the table. For seat 2 and "5C 9C"
    // that is two back: seat 3 led, seat 1 followed and seat 2 plays last. With one card seat 1
    // led and seat 3 is still to play.
    return {hands, trumps, {after(seat, -static_cast<int>(table.size())), table}, voids, sure};
}

void expectPlays(Trumps trumps, std::initializer_list<PlayCase> cases) {
    for (const PlayCase& row : cases) {
        // EXPECT_EQ lets the loop go on, so one run reports each wrong row; the message repeats
        // the row because the failing line is the same for all of them.
        EXPECT_EQ(toString(chooseCard(situationOf(trumps, row))), row.expected)
            << "seat " << row.seat << " with " << row.hand << " against " << row.out << " on " << row.table << " "
            << row.known;
    }
}

// A long suit may be opened from the bottom or the top. A98765432 against KQJ leads the 2C and
// keeps the ace, while AK9876543 against QJT starts with the ace. Knowing that seat 1 has no clubs
// also matters: KQ65432 against A9 leads the 6C without that knowledge and the KC with it.
TEST(SergeantMajorLead, RunsAndOpensLongSuits) {
    expectPlays(kNoTrump, {
                              {"", "3...AKQJT", "AKQJ.AKQJ.AK.98", "AS"},
                              {"", "AK.AK2", "QJ.43", "AC"},
                              {"", "AK.AK2", "QJ.43", "AD", "1D"},
                              // A suit that nobody else holds runs before a pair of masters is cashed.
                              {"", "AK.32", "QJ", "3D"},
                              {"", "AK.32", "QJ", "3D", "1D"},
                              // By the margin first, then by the suit.
                              {"", "A5432.A765432", "K.K", "AD"},
                              {"", "A98765432", "KQJ", "2C"},
                              {"", "AK9876543", "QJT", "AC"},
                              {"", "KQ65432", "A9", "6C"},
                              {"", "KQ65432", "A9", "KC", "1C"},
                              {"", "K8765432", "AQJT", "2C", "1C"},
                              {"", "T98765432.A2", "AKQJ.K3", "2C", "1C"},
                              {"", "8765432.A2", "AKQJ.K3", "2D", "1C"},
                          });
}

TEST(SergeantMajorLead, GivesUpATrickOnlyBehindStoppers) {
    expectPlays(kNoTrump, {
                              {"", "A2.A3.A98765.AK", "KQJT98.KQJT98.KQJT4.QJT9876", "KS"},
                              {"", "Q432.K32.A", "AK.AQ.K", "2D"},
                              {"", "J5432.Q432.A", "AKQ.AK.K", "2D"},
                              {"", "J5432..A", "AKQ..K", "2C"},
                              // With the spades open.
                              {"", "J5432.A.A", "AKQ.K.K.AKQ", "AD"},
                              {"", "K432.A.A2", "AQ.K.K.AKQ", "2C"},
                              {"", "K432.A.A", "AQ.K.K.AKQ", "AD"},
                              {"", "K32.A32", "AQJ.KQJT.AKQ.AKQ", "2C"},
                              {"", "K32.A2", "AQJ.KQJT.AKQ.AKQ", "AD"},
                          });
}

// With no suit worth setting up, the seat takes a master or leaves the lead with a low card.
// Q32.K2 gets out with the 2D, but turns to the 2C once seat 1 is known to have no diamonds.
TEST(SergeantMajorLead, OtherwiseCashesOrGetsOut) {
    expectPlays(kNoTrump, {
                              {"", "A.AK", "K.QJT", "AD"},
                              {"", "AQ.A", "KJ.K", "AD"},
                              {"", "AQ.32", "KJ.AK", "AC"},
                              {"", "K2.K32", "AQ.AQ", "2D"},
                              {"", "K2.Q432", "AQ.AK.AKQ.AKQ", "2D"},
                              {"", "Q32.K2", "AK.AQ", "2D"},
                              {"", "Q32.K2", "AK.AQ", "2C", "1D"},
                              {"", "J432.Q32", "AKQ.AK.AKQ.AKQ", "2D"},
                              {"", "65432.J432", "AKQJT.AKQ", "2D"},
                              {"", "2.32.32", "AK.AK.AK", "2D"},
                          });
}

// Length in trumps is not enough by itself. A32.A32 with A65432 of spades draws trumps with the
// AS; with 432 in place of A32 in diamonds it leads the 2C and leaves the trumps alone.
TEST(SergeantMajorLead, DrawsTrumpsWithLengthAndWinners) {
    expectPlays(kSpades, {
                             {"", "A32.A32..A65432", "KQJT.KQJT..KQ", "AS"},
                             {"", "A32.432..A65432", "KQJT.KQJT..KQ", "2C"},
                             {"", "AKQ...A5432", "JT98...KQJ", "QC"},
                             {"", "432.432..Q5432", "AKQJ.AKQJ..AKJ", "4S", "1S"},
                             {"", "2...Q2", "A...K", "2S", "1S"},
                         });
}

// The number of trumps held changes the side suit that is led. With 2.32 beside three small trumps
// the single 2C goes first; beside two it is the 2D. AQ.2 leads the QC while it holds a trump and
// the AC when it has none.
TEST(SergeantMajorLead, KeepsTheLastTrumps) {
    expectPlays(kSpades, {
                             {"", "2...32", "AK", "3S"},
                             {"", "32.AK..2", "AK.Q", "AD"},
                             {"", "AQ.2..2", "KJ.AK", "QC"},
                             {"", "2.32..432", "AK.AK", "2C"},
                             {"", "2.32..32", "AK.AK", "2D"},
                             {"", "AQ.2", "KJ.AK", "AC"},
                         });
}

// An opponent who can trump makes a master unsure, so low cards are led here instead. Voids in
// trumps count as well as voids in the suit: J432.2 leads the 2D when seat 3 lacks diamonds, but
// the 2C when seat 3 lacks both diamonds and spades.
TEST(SergeantMajorLead, AvoidsCashingWhileTrumpsAreOut) {
    expectPlays(kSpades, {
                             {"", "K32.2..2", "AQ.AKQJ..AKQ", "2D"},
                             {"", "K32.2", "AQ.AKQJ..AKQ", "2C"},
                             {"", "K32.A2..2", "AQ.KQJT9..AKQ", "2D"},
                             {"", "K32.Q2..2", "AQ.AKJT9..AKQ", "2C"},
                             {"", "K32.Q432", "AQ.AK..A", "2C"},
                             {"", "J5432.Q432", "AKQ.AK..A", "2D"},
                             {"", "K2.J5432", "AQ.AKQ..A", "2D"},
                             {"", "Q32...K2", "AK...AQJ", "2S"},
                             {"", "2.Q32", "A.AK..A", "2D", "1C"},
                             {"", "J432.2", "AKQ.A..A", "2D", "3D"},
                             {"", "J432.2", "AKQ.A..A", "2C", "3D 3S"},
                             {"", "A.A2", "K.KQ..A", "2D"},
                             {"", "A.A2..432", "K.KQ..AKQ", "AC"},
                         });
}

// What counts is whether a missing high card can still fall on this trick. Seat 2 holds AQJ over
// the 3C: if the king is with seat 1, who has already played, the JC is enough; if it is with seat
// 3, who is still to play, the AC is needed.
TEST(SergeantMajorSecondHand, WithTheMaster) {
    // The seat number alone can change the answer. Over the 9C, AT8765432 plays the 2C from seat
    // 2, with seat 3 to follow, and the TC from seat 3, with seat 1 to follow.
    expectPlays(kNoTrump, {
                              {"KC", "QJ2", "A", "2C"},
                              {"3C", "AQJ", "KT9876", "JC", "3C"},
                              {"3C", "AKQ", "J", "AC"},
                              {"3C", "AKJ", "QT", "JC", "1QC"},
                              {"3C", "AKT", "QJ", "TC", "1QC 1JC"},
                              {"3C", "AKT", "QJ", "AC", "1QC"},
                              {"3C", "AQJ", "KT9876", "QC"},
                              {"3C", "AQJ", "KT", "AC"},
                              {"3C", "AQJ", "KT", "JC", "1KC"},
                              {"3C", "AQJ", "KT9", "AC", "3KC"},
                              {"3C", "AQT", "KJ9", "TC"},
                              {"3C", "AQT", "KJ", "AC"},
                              {"3C", "AQT", "KJ9", "AC", "3KC"},
                              {"3C", "AQT", "KJ9", "TC", "3JC"},
                              {"3C", "AQ", "KJ9", "AC"},
                              {"3C", "AJT", "KQ", "TC"},
                              {"2C", "AJ9876543", "KQT", "3C"},
                              {"2C", "AT9876543", "KQJ", "9C"},
                              {"9C", "AT8765432", "KQJ", "2C"},
                              {"9C", "AT8765432", "KQJ", "TC", "", 3},
                              {"2C", "AT98765", "KQJ", "AC"},
                          });
}

// A card below the master is risked only where it may hold. KT5 over the 3C plays the king when
// the ace is with seat 1, whose card is already on the table. KJ5 plays the jack, but the 5C when
// seat 3, still to play, is known to have the queen.
TEST(SergeantMajorSecondHand, WithoutTheMaster) {
    expectPlays(kNoTrump, {
                              {"3C", "KQ2", "A", "QC"},
                              {"3C", "KJ5", "AQ", "JC"},
                              {"3C", "KJ5", "AQ", "5C", "3QC"},
                              {"3C", "KT5", "AQJ", "KC", "1AC"},
                              {"3C", "KT5", "AQJ", "5C", "1QC"},
                              {"3C", "KT5", "AQJ", "KC", "2QC", 3},
                              {"5C", "KT2", "AQJ", "TC"},
                              {"5C", "KT2", "AQJ", "2C", "", 3},
                              {"5C", "K2", "AQ", "KC"},
                              {"5C", "K2", "A", "2C"},
                              {"3C", "Q652", "AK", "QC", "1AC 1KC"},
                              {"3C", "Q652", "AK", "5C"},
                              {"3C", "JT2", "AKQ", "JC"},
                              {"3C", "JT2", "AKQ", "TC", "", 3},
                              {"9C", "J52", "AKQT", "2C"},
                          });
}

// With the clubs led and seat 3 void in them, the ace may be trumped, so A2 against KQ and the
// trump ace plays the 2C. AQJ tries the queen when no trump is out and takes the ace when one is.
TEST(SergeantMajorSecondHand, WithTrumpsAbout) {
    // The rows unable to follow turn on whether seat 3 can trump higher. It is void in clubs and
    // may hold the AS, so the 2D is thrown; when it is known to have no spades either, or no trump
    // is out at all, the 2S takes the trick.
    expectPlays(kSpades, {
                             {"5C", "A2", "KQ...A", "2C", "3C"},
                             {"5C", "A2", "K...A", "AC", "3C"},
                             {"5C", "A62", "KQ...A", "6C", "3C"},
                             {"3C", "AKJ", "QT...A", "JC", "1QC"},
                             {"3C", "AQJ", "KT9...A", "AC"},
                             {"3C", "AQJ...2", "KT9", "QC"},
                             {"5C", "KT2", "AQJ...A", "TC", "", 3},
                             {"5S", "...KT2", "...AQJ", "2S", "", 3},
                             {"3C", "JT2", "AKQ...A", "TC"},
                             // Unable to follow.
                             {"3C", ".2..32", "A.A..A", "2S"},
                             {"3C", ".2..32", "A.A..A", "2D", "3C"},
                             {"3C", ".2..32", "A.A..A", "2S", "3C 3S"},
                             {"3C", ".2..32", "A.A", "2S", "3C"},
                             {"3C", ".2..32", ".A", "2S"},
                             {"3C", ".2..32", ".A", "2D", "", 3},
                             {"3S", "A.2", "K.AK", "2D"},
                         });
}

// Nobody plays after the third hand, so the outcome of the trick is known when it chooses. It wins
// with the lowest card that will do: AK4 plays the KC, and Q63 needs no more than the 6C over the
// 5C when the second card is a diamond.
TEST(SergeantMajorThirdHand, WinsCheaplyOrHoldsItsMasterBack) {
    expectPlays(kNoTrump, {
                              {"5C 9C", "A432", "KQJT876", "2C"},
                              {"5C 9C", "A432", "KQ", "AC"},
                              {"5C 9C", "A32", "KQJT8", "AC"},
                              {"5C 9C", "A2", "KQJT87", "2C"},
                              {"5C 9C", "AK4", "QJT", "KC"},
                              {"5C AC", "Q43", "KJT8", "3C"},
                              {"5C AD", "Q63", "KJT8", "6C"},
                          });
    // A trick that is already trumped cannot be won by following suit, so A3 under the 2S gives
    // the 3C. When the seat must trump over the 5S, Q73 takes it with the 7S, the lowest that
    // beats it; the Q7 cannot beat the KS and neither of them is spent.
    expectPlays(kSpades, {
                             {"5C 2S", "A3", "K", "3C"},
                             {"5C 9C", "A432...32", "KQJ...A", "2C"},
                             {"5C 9C", "A432...2", "KQJ...A", "AC"},
                             {"5C QC", "AJ32...32", "T98...A", "AC"},
                             {"5S 9S", "...A432", "...KQJ", "2S"},
                             {"5C 9C", ".2..43", "", "3S"},
                             {"5C 5S", ".2..Q73", "", "7S"},
                             {"5C KS", ".A.2.Q7", "..AK", "AD"},
                         });
}

TEST(SergeantMajorDiscard, ThrowsFromTheCheapestSuit) {
    expectPlays(kNoTrump, {{"AS", "AK.53.Q9", "QJT9.AKQ.AKJ.K", "3D"}, {"AS", ".32.32", ".AKQJ.AKQJ", "2D"}});
    // A trump is not thrown while another suit is left: the 9C goes and K72 of hearts stays whole.
    // The next check leaves nothing but hearts, and then the lowest of them, the 2H, is given.
    EXPECT_EQ(Chistene(situationOf(Suit::Hearts, {"", "9.A4.K72", "AKQJT.KJT.AQJ"})), parseCard("9C"));
    EXPECT_EQ(Chistene(situationOf(Suit::Hearts, {"", "..K72", "AKQJT.KJT.AQJ"})), parseCard("2H"));
}

// One suit to be scored for throwing away. The clubs are the suit scored, but the other suits in
// `hand` are part of the position and can change the figure.
struct ScoreCase {
    const char* hand;
    const char* out;
    int clubs;
};

void expectScores(Trumps trumps, std::initializer_list<ScoreCase> cases) {
    // The members are unpacked by position, so these names must stay in the order in which
    // ScoreCase declares them.
    for (const auto& [hand, out, clubs] : cases) {
        // The figures must match exactly. A change in the scoring that touches a row shows up here
        // even where the card finally thrown stays the same.
        EXPECT_EQ(discardScore(situationOf(trumps, {"", hand, out}), Suit::Clubs), clubs) << hand << " against " << out;
    }
}

// A lower score marks a suit that is thrown from sooner. The score depends on more than the suit's
// own cards: AK32.432 against QJT98 gives 500, one diamond fewer brings it to 0, and so does a
// seventh club outside.
TEST(SergeantMajorDiscard, ScoresASuitByItsLowestCard) {
    expectScores(kNoTrump, {
                               {"A", "", 300},
                               {"AK.5432", "QJT9", 6900},
                               {"K", "A65432", 1400},
                               {"KQ", "A65432", 4000},
                               {"AQ", "K65432", 2900},
                               {"KQJ", "A65432", 3000},
                               {"Q", "AK65432", 600},
                               {"AJ", "KQ65432", 1200},
                               {"KJ", "AQ65432", 1700},
                               {"QJ", "AK65432", 1600},
                               {"QJT", "AK65432", 1600},
                               {"QJT9", "AK65432", 2300},
                               {"QJT9876", "AK432", 1800},
                               {"J", "AKQ8765432", 150},
                               {"AT", "KQJ5432", 180},
                               {"KT", "AQJ432", 1300},
                               {"QT", "AKJ432", 500},
                               {"JT", "AKQ432", 80},
                               {"JT9", "AKQ5432", 900},
                               {"JT98", "AKQ5432", 1000},
                               {"2", "AKQJ", 0},
                               {"K2", "AQJT", 1200},
                               {"Q2", "AKJT98", 500},
                               {"J2", "AKQT9876", 30},
                               {"A2", "KQJT", 0},
                               {"AQ2", "KJT987", 550},
                               {"AJ2", "KQT9", 200},
                               {"AJ2.T98765432", "KQT9", 350},
                               {"KQ2", "AJT9", 300},
                               {"KJ2", "AQT9", 180},
                               {"KT2", "AQJ9", 0},
                               {"Q32", "AKJT9876", 400},
                               {"J32", "AKQT9", 150},
                               {"J32.98765432", "AKQT", 350},
                               {"AK32.432", "QJT98", 500},
                               {"AK32.32", "QJT98", 0},
                               {"AK32.432", "QJT987", 0},
                               {"AQ32.432", "KJT98", 300},
                               {"AJ32.432", "KQT9", 200},
                               {"A9432.32", "KQJT", 0},
                               {"A8432.32", "KQJT9", 100},
                               {"K432", "AQJT", 50},
                               {"KJ5432.65432", "AQT987", 430},
                               {"Q65432.5432", "AKJT", 220},
                               {"J65432.5432", "AKQT", 100},
                               {"J432", "AKQT98", 120},
                               {"65432.65432", "AKQJ", 40},
                           });
}

// With a trump in hand, emptying a side suit lets the seat trump it later, so short suits score
// below zero. A lone 2 against AKQJ gives -5000 beside a trump but 0 without one, and 32 beside a
// trump gives only -1000.
TEST(SergeantMajorDiscard, ASeatWithTrumpsEmptiesShortSuits) {
    expectScores(kSpades, {
                              {"2...2", "AKQJ", -5000},
                              {"2...2", "AK", -2000},
                              {"K...2", "A432", 200},
                              {"K...2", "A", -1500},
                              {"32...2", "AKQJ", -1000},
                              {"Q2...2", "AKJT", -250},
                              {"QJ...2", "AK", -600},
                              {"A2...2", "KQJ", -500},
                              {"K2...2", "AQJT", 1200},
                              {"2", "AKQJ", 0},
                          });
    // Clubs are the trumps here. Their 20400 lies far above each figure of the table without
    // trumps, which keeps trumps for last.
    expectScores(Suit::Clubs, {{"K72", "AQJ", 20400}});
}

}  // namespace
}  // namespace velmora::sergeant_major::test
