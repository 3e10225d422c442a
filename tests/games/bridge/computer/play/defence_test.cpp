/*
 * Checks the cards that the computer plays as a defender: what it leads, how it follows suit, and
 * when it ruffs. The second hand in a row is the dummy's, which the defender sees, and the third
 * text pools the cards of his partner and the declarer, which he does not. Two numbers may end a
 * row, first the tricks of the declarer's side, then those of the defence. West plays before the
 * dummy and East after it, so the same cards can call for different plays.
 */
#include "play_cases.h"

namespace velmora::bridge {
namespace {

// clang-format off

TEST(BridgeDefence, LeadsAtNoTrumps) {
    // Five tricks beat 3NT, so with two won the two top hearts and the ace of clubs are cashed at
    // once, and with only one they are not. A run of masters is played if it covers half of the
    // hidden cards: AK is enough against QJT9, but not against QJT98. Otherwise the bidding guides
    // the lead. In the partner's suit the ace goes first, or the low card from two, but three
    // small cards are no reason to lead it.
    expectCards({
        {"cashes the setting tricks", "3NT", kWest, "-.AK2.-.A2", "-.543.-.543", "-.QJT98.-.KQJ", "", "AC", 0, 2},
        {"one short of them", "3NT", kWest, "-.AK2.-.A2", "-.543.-.543", "-.QJT98.-.KQJ", "", "2H", 0, 1},
        {"cashes when all the rest is his", "1NT", kWest, "-.-.A.A", "-.-.-.43", "-.-.-.KQJ", "", "AC", 11, 0},
        {"a run of three", "1NT", kWest, "AKQ2.-.-.65432", "6543.-.-.A", "JT987.-.-.K", "", "AS"},
        {"a run of half the hidden cards", "1NT", kWest, "AK2.-.-.65432", "43.-.-.A", "QJT9.-.-.K", "", "AS"},
        {"a run of less", "1NT", kWest, "AK2.-.-.65432", "43.-.-.A", "QJT98.-.-.K", "", "2C"},
        {"partner's suit, the ace", "1C P P 1H 1NT", kWest, "-.A83.-.5432", "-.54.-.A", "-.KQJ.-.K", "", "AH"},
        {"partner's suit, low from two", "1C P P 1H 1NT", kWest, "-.83.-.5432", "-.54.-.A", "-.AKQ.-.K", "", "3H"},
        {"not from three small", "1C P P 1H 1NT", kWest, "-.832.-.5432", "-.54.-.A", "-.AKQ.-.K", "", "2C"},
        {"partner's first suit", "P P P 1H 1NT P P 2C 2NT", kWest, "-.83.-.32", "-.54.-.A", "-.AK.-.K", "", "3H"},
        {"the dummy's suit", "1C P 1S P 1NT", kWest, "83.-.5432.-", "AK.-.A.-", "Q.-.K.-", "", "3S"},
        {"the master of the declarer's suit", "1H P P X 1NT", kWest, "-.A32.5432.-", "-.54.A.-", "-.KQJ.K.-", "", "AH"},
        {"another short suit", "1H P P X 1NT", kWest, "83.83.5432.-", "AK.AK.A.-", "Q.Q.K.-", "", "3S"},
        {"the first five-card suit, low", "1NT", kWest, "765432.KQJ74.-.-", "A.32.-.-", "K.A.-.-", "", "4H"},
        {"the ace from ace and king", "1NT", kWest, "AK862.-.-.-", "543.-.-.-", "QJT97.-.-.-", "", "AS"},
        {"the first of the longest", "1NT", kWest, "432.5432.32.5432", "A.A.A.A", "K.K.K.K", "", "2C"},
        {"up to the dummy's weakness", "1NT", kEast, "5432.-.32.32", "A.-.76.K6", "K.-.AKQ.AQ", "", "2D", 1},
        {"through the dummy's ace", "1NT", kWest, "5432.-.32.32", "6.-.A6.A6", "AK.-.KQ.K", "", "2D", 1},
        {"through its king", "1NT", kWest, "5432.-.32.-", "6.-.K6.-", "AK.-.AQ.-", "", "2D", 1},
        {"a suit to set up", "1NT", kWest, "5432.-.432.32", "6.-.6.6", "AKQJT987.-.AKQJT.AKQJ", "", "2D", 1},
    });
}

// Short suits count for more here, as they may bring a ruff, but only while the defender has a
// trump of his own.
TEST(BridgeDefence, LeadsAgainstTrumps) {
    // A singleton ace is led, whereas a single king or a guarded queen is left alone in favour of
    // a small doubleton. Later in the play an ace is led only if the suit has at most eight cards
    // left: two in hand, two in the dummy and four hidden make eight, and a fifth hidden card
    // forbids it, since a ruff is then more likely. Four tricks beat 4S, so with three won the ace
    // is cashed, unless the dummy is void and would ruff it.
    expectCards({
        {"a singleton ace", "1S", kWest, "2.A.-.432", "3.32.-.A", "A.KQJ.-.K", "", "AH"},
        {"the lower of two short suits", "1S", kWest, "2.A.A.432", "3.32.32.A", "A.KQJ.KQJ.K", "", "AD"},
        {"no single king, no guarded queen", "1S", kWest, "2.83.Q2.K", "3.AK.AK.A", "A.Q.J.Q", "", "3H"},
        {"no short suit without a trump", "1S", kWest, "-.A.-.432", "3.32.-.A", "A.KQJ.-.K", "", "2C"},
        {"partner's suit", "1C P P 1H 1S", kWest, "2.A32.-.432", "3.54.-.A", "A.KQJ.-.K", "", "AH"},
        {"partner's suit became trumps", "1C P P 1H 2H", kWest, "432.A32.-.-", "A.54.-.-", "K.KQJ.-.-", "", "2H"},
        {"a short suit beside the declarer's", "1H P 2C P 4S", kWest, "-.Q2.32.5432", "-.-.-.AK", "AKQJT.AK.AK.-", "", "2D"},
        {"or beside his trump suit", "1H P 2C P 4S", kWest, "-.Q2.432.5432", "-.-.-.AK", "AKQJT.AK.AK.-", "", "2H"},
        {"the setting trick", "4S", kWest, "2.A2.-.32", "3.43.-.A", "A.KQJT987.-.K", "", "AH", 0, 3},
        {"not one that the dummy ruffs", "4S", kWest, "A2.A2.-.-", "3.-.-.-", "K.KQJ.-.-", "", "AS", 0, 2},
        {"an ace with eight cards left", "1S", kWest, "2.A2.-.32", "3.43.-.A", "A.KQJT.-.K", "", "AH", 1},
        {"not with nine", "1S", kWest, "2.A2.-.32", "3.43.-.A", "A.KQJT9.-.K", "", "2C", 1},
        {"partner's suit later", "1C P P 1H 1S", kWest, "2.32.-.32", "3.54.-.4", "A.AKQ.-.AK", "", "2H", 1},
        {"unless the dummy stops it", "1C P P 1H 1S", kWest, "2.32.-.32", "3.Q4.-.4", "A.AKJ.-.AK", "", "2C", 1},
        {"the first card, a club trump", "1C", kWest, "32.-.-.32", "4.-.-.4", "AK.-.-.AK", "", "2C", 1},
        {"as at no trumps once they are gone", "1S", kWest, "-.432.-.32", "-.5.-.4", "-.AK.-.AKQJ", "", "2H", 1},
    });
}

// Each card is judged by who has still to play: hidden cards matter only if one of them can yet
// fall on the trick.
TEST(BridgeDefence, FollowsSuit) {
    // From KQ2 third hand plays the queen, because only the ace beats either honour. From AQ2 with
    // the king hidden it needs the ace. If the partner's queen leads and only the ace is above it,
    // the king adds nothing and is kept. Last to play, the seven beats a five though the king of
    // spades was discarded at no trumps, but with spades as trumps a ruff makes every heart
    // worthless.
    expectCards({
        {"second, over all hidden cards", "1S", kEast, "-.AT.-.-", "", "-.K4.-.-", "9H", "AH"},
        {"second, over all but one", "1NT", kEast, "-.K5.-.-", "", "-.AQ.-.-", "3H", "KH"},
        {"second, over the lead when nothing is out", "1NT", kEast, "-.K95.-.-", "", "", "6H", "9H"},
        {"second, over the dummy's queen", "1NT", kWest, "-.K52.-.-", "-.AQ.-.-", "", "4H", "KH"},
        {"second, low under a tenace", "1NT", kWest, "-.J2.-.-", "-.AQ.-.-", "", "4H", "2H"},
        {"third, the lower of equals", "1NT", kEast, "-.KQ2.-.-", "", "-.A.-.-", "4H JH", "QH"},
        {"third, the higher of unequals", "1NT", kEast, "-.AQ2.-.-", "", "-.K.-.-", "4H JH", "AH"},
        {"third hand high", "1NT", kEast, "-.K2.-.-", "", "-.AQ.-.-", "4H 3H", "KH"},
        {"third, partner's card is as good", "1NT", kEast, "-.K2.-.-", "", "-.A5.-.-", "QH 3H", "2H"},
        {"third, low after a ruff", "1S", kEast, "-.K2.-.-", "", "-.AQ.-.-", "4H 3S", "2H"},
        {"third, over declarer and dummy", "1NT", kWest, "-.AQ3.-.-", "-.K7.-.-", "", "5H TH", "AH"},
        {"third, over the dummy's second", "1NT", kWest, "-.QJ3.-.-", "-.K7.-.-", "", "5H TH", "JH"},
        {"third, not under a bare king", "1NT", kWest, "-.QJ3.-.-", "-.K.-.-", "", "5H TH", "3H"},
        {"third, forcing the dummy", "1NT", kWest, "-.J93.-.-", "-.KQ8.-.-", "", "5H AH", "9H"},
        {"third, nothing to beat", "1S", kWest, "-.A32.-.-", "-.5.-.-", "", "9H 4H", "2H"},
        {"fourth, partner wins", "1NT", kWest, "-.A2.-.-", "", "", "5H KH TH", "2H"},
        {"fourth, discards set no bar", "1NT", kWest, "-.A72.-.-", "", "", "5H 3C KS", "7H"},
        {"fourth, a ruff does", "1S", kWest, "-.A72.-.-", "", "", "5H 3C 2S", "2H"},
        {"fourth, over both trumps", "1S", kWest, "AJ72.-.-.-", "", "", "5S AH TS", "JS"},
    });
}

// The defender is void in the suit led in every row, so the choice is between a trump and a
// discard.
TEST(BridgeDefence, RuffsOrDiscards) {
    // Before a dummy that is void as well, the trump has to top the dummy's: the ace over its
    // king, or the lowest if none can. The partner's king is ruffed if the dummy holds the ace,
    // but not if it holds only the queen. Last to play, the jack is saved when the queen of trumps
    // has already gone in, as it could not win.
    expectCards({
        {"second always ruffs", "1S", kEast, "A2.-.-.2", "K.-.-.-", "-.A.-.-", "3H", "2S"},
        {"second, above a void dummy", "1S", kWest, "A2.-.-.2", "K.-.-.-", "", "3H", "AS"},
        {"second, low when it cannot", "1S", kWest, "52.-.-.2", "K.-.-.-", "", "3H", "2S"},
        {"third, a lead that may be beaten", "1S", kEast, "52.-.-.2", "", "-.A.-.-", "KH 3H", "2S"},
        {"third, heedless of the dummy's card", "1S", kEast, "52.-.-.2", "", "-.4.-.-", "KH AH", "2C"},
        {"third, the dummy can win", "1S", kWest, "52.-.-.2", "-.A.-.-", "", "KH 3H", "2S"},
        {"third, the dummy cannot", "1S", kWest, "52.-.-.2", "-.Q.-.-", "", "KH 3H", "2C"},
        {"third, even partner's ace before a void", "1S", kWest, "52.-.-.2", "4.-.-.-", "", "AH 3H", "5S"},
        {"third, over the declarer's ruff", "1S", kWest, "52.-.-.2", "K.-.-.-", "", "AH 3S", "5S"},
        {"fourth, for the trick", "1S", kWest, "52.-.-.2", "", "", "KH 3H 4H", "2S"},
        {"fourth, partner has ruffed", "1S", kWest, "52.-.-.2", "", "", "KH 3S AH", "2C"},
        {"fourth, no trump high enough", "1S", kWest, "J2.-.-.2", "", "", "KH 3S QS", "2C"},
    });
}

// clang-format on

}  // namespace
}  // namespace velmora::bridge
