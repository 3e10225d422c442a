/*
 * Checks the cards that the computer plays for the declarer's side, from either of its two hands.
 * The first test counts the sure tricks of a single suit, which the choice of a lead builds on;
 * the others go by the place in the trick, from leading to playing last. A row gives the auction,
 * the seat to play with its cards, the other hand of the side, the defenders' cards in one pool,
 * the trick so far and the expected card. A number at the end stands for tricks already won, which
 * decides whether the contract is safe.
 */
#include "games/bridge/computer/play/sure_tricks.h"
#include "play_cases.h"

namespace velmora::bridge {
namespace {

// The partner's high cards do not stop a run, only the defenders' do. In AQ4 opposite K3 the ace
// and queen count for one hand and the king for the other, though each run has a gap that the
// other hand fills.
TEST(BridgeDeclarer, CountsTheSureTricksOfASuit) {
    struct Row {
        std::string_view own, partner, defenders;
        // SureHands is not simply the sum of the other two. AK opposite QJ gives 2 and 2, yet only
        // two rounds can be played, so the side has 2. AKQ53 opposite a single small card gives 3
        // and 0, but 5 together.
        int SurePlayer, SurePartner, SureHands;
    };
    // clang-format off
    const Row rows[] = {
        // The run stops at the jack; once it draws the defenders' two cards, the long hand's small ones count too.
        {"AKQ53", "2", "JT", 3, 0, 5},
        {"AQ4", "K3", "J9876", 2, 1, 3},
        // No more tricks than the longer hand has cards.
        {"AK", "QJ", "T9", 2, 2, 2},
        {"K2", "A", "Q3", 1, 1, 2},
        {"32", "", "A", 0, 0, 0},
        {"AK", "", "", 2, 0, 2},
        {"", "", "", 0, 0, 0},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A text without dots fills spades alone. The other suits stay empty, so nothing outside
        // the row can touch the count.
        const Deal deal = dealOf({"", "1NT", kSouth, row.own, row.partner, row.defenders});
        const play::Picture picture(deal, kSouth, kNorth);
        const play::SuitPicture& spades = picture.suit(number(Suit::Spades));
        EXPECT_EQ(play::SurePlayer(spades), row.SurePlayer) << row.own << " " << row.partner;
        EXPECT_EQ(play::SurePartner(spades), row.SurePartner) << row.own << " " << row.partner;
        EXPECT_EQ(play::SureHands(spades), row.SureHands) << row.own << " " << row.partner;
    }
}

// clang-format off

TEST(BridgeDeclarer, LeadsAtNoTrumps) {
    // With five tricks won, two aces complete the seven of 1NT and are simply cashed. Between A32
    // and K4 the high card of the short hand goes first, so that the long hand keeps its entry.
    // The spades AK2 opposite 43 show how plans rank: with three out they come before a finesse
    // against the king, with four out after it, though still before a finesse against both king
    // and queen, and with five out no even break is left to hope for.
    expectCards({
        {"with enough, its own winners first", "1NT", kSouth, "A2.-.-.32", "43.-.-.A4", "KQJ.-.-.KQJ", "", "AS", 5},
        {"low from the long hand", "1NT", kSouth, "A32.-.-.-", "K4.-.-.-", "QJT98.-.-.-", "", "2S", 5},
        {"high from the short hand", "1NT", kNorth, "K4.-.-.-", "A32.-.-.-", "QJT98.-.-.-", "", "KS", 5},
        {"enough, but out of reach", "1NT", kSouth, "-.432.32.-", "A.5.-.-", "-.AK.AK.-", "", "2D", 6},
        {"a solid suit before a finesse", "3NT", kSouth, "AK2.-.-.32", "43.-.-.AQ", "QJT.-.-.KJT", "", "AS"},
        {"a finesse before an even break", "3NT", kSouth, "AK2.-.-.32", "43.-.-.AQ", "QJT9.-.-.KJT", "", "2C"},
        {"an even break before a deep finesse", "3NT", kSouth, "AK2.-.-.32", "43.-.-.AJ", "QJT9.-.-.KQT", "", "AS"},
        {"no even break of five", "3NT", kSouth, "AK2.-.-.32", "43.-.-.AJ", "QJT98.-.-.KQT", "", "2C"},
        {"king opposite queen first", "3NT", kSouth, "K2.-.-.32", "Q3.-.-.KQ", "AJT.-.-.AJT", "", "2S"},
        {"then towards king and queen", "3NT", kSouth, "32.-.-.32", "KQ.-.-.AQJ", "AJT.-.-.KT9", "", "2S"},
        {"then ace, queen and jack", "3NT", kSouth, "32.-.-.32", "AQJ.-.-.AKJ", "KT9.-.-.QT9876", "", "2S"},
        {"then ace, king and jack", "3NT", kSouth, "32.-.-.32", "AKJ.-.-.AQ", "QT9876.-.-.KJT", "", "2S"},
        {"but not with five out", "3NT", kSouth, "32.-.-.32", "AKJ.-.-.AQ", "QT987.-.-.KJT", "", "2C"},
        {"king and jack before ace and jack", "3NT", kSouth, "32.-.-.32", "KJ.-.-.AJ", "AQT.-.-.KQT", "", "2S"},
        {"those before queen and jack", "3NT", kSouth, "32.-.-.32", "AJ.-.-.QJ", "KQT.-.-.AKT", "", "2S"},
        {"those before scattered honours", "3NT", kSouth, "32.-.-.J2", "QJ.-.-.Q3", "AKT.-.-.AKT", "", "2S"},
        {"scattered honours", "3NT", kSouth, "J2.-.-.5432", "Q3.-.-.-", "AKT.-.-.AKQ", "", "2S"},
        {"crosses for a finesse", "3NT", kSouth, "32.AQ.-.5432", "AK.32.-.-", "QJT98.KJT9.-.AKQ", "", "2S"},
        {"crosses though void in the target", "3NT", kSouth, "32.-.-.5432", "AK.Q2.-.-", "QJT98.K.-.AK", "", "2S"},
        {"a lopsided suit without one", "3NT", kSouth, "32.A4.-.5432", "AK.32.-.-", "QJT98.KJT9.-.AKQ", "", "2C"},
        {"any winner", "3NT", kSouth, "A2.-.-.32", "43.-.-.54", "KQJ.-.-.AKQ", "", "AS"},
        {"a suit with nothing to lose", "3NT", kSouth, "32.-.-.32", "54.-.-.K4", "AKQ.-.-.AQJ", "", "2S"},
        {"towards a king", "3NT", kSouth, "32.-.-.K32", "K4.-.-.54", "AQJ.-.-.AQJ", "", "2S"},
        {"the best fit", "3NT", kSouth, "K32.-.-.K2", "54.-.-.43", "AQJ.-.-.AQJ", "", "2S"},
    });
}

// Trumps bring a second use for small cards, so the lead has to weigh ruffs against drawing the
// defenders' trumps.
TEST(BridgeDeclarer, LeadsWithTrumps) {
    // A ruff gains only in the hand with fewer trumps: AKQ opposite 32 leads a heart for the short
    // hand to ruff, but from the other side a trump is led. With AK4 opposite 32, trumps are drawn
    // while four are out, not five. When A32 faces 54 and there is no way to cross, the ace goes
    // first, to empty the partner's hearts for a later ruff.
    expectCards({
        {"a ruff before drawing trumps", "4S", kSouth, "AKQ.K2.-.-", "32.-.-.-", "JT.AQ.-.-", "", "2H"},
        {"not in the long hand", "4S", kNorth, "32.K2.-.-", "AKQ.-.-.-", "JT.AQ.-.-", "", "2S"},
        {"draws trumps from the top", "4S", kSouth, "AK4.A.-.-", "32.-.-.-", "QJT9.K.-.-", "", "AS"},
        {"low when both hands have a master", "4S", kSouth, "A54.A.-.-", "K2.-.-.-", "QJT9.K.-.-", "", "4S"},
        {"not against too many", "4S", kSouth, "AK4.A.-.-", "32.-.-.-", "QJT98.K.-.-", "", "AH"},
        {"with enough, a ruff or a winner", "4S", kSouth, "A4.A.-.2", "3.2.-.-", "-.K.-.A", "", "2C", 8},
        {"and then the top trump", "4S", kSouth, "A4.-.-.2", "3.-.-.3", "-.-.-.AK", "", "AS", 8},
        {"nine sure tricks count as enough", "4S", kSouth, "AKQJT9876.-.-.2", "3.-.-.3", "-.-.-.AK", "", "AS"},
        {"eight do not", "4S", kSouth, "AKQJT987.-.-.2", "3.-.-.3", "-.-.-.AK", "", "2C"},
        {"clears a suit, short hand first", "4S", kSouth, "4.A32.-.32", "3.K4.-.AQ", "-.QJT98.-.KJT", "", "2H"},
        {"a ruff before a finesse", "4S", kSouth, "4.32.-.32", "32.-.-.AQ", "-.AK.-.KJT", "", "2H"},
        {"prepares a ruff", "4S", kSouth, "4.A32.-.32", "3.54.-.KJ", "-.KQJ.-.AQT", "", "AH"},
        {"unless it can cross for its own", "4S", kSouth, "4.A32.-.32", "3.54.2.A4", "-.KQJ.A.KQT", "", "2C"},
    });
}

// A defender has led, another plays next, and the partner plays last, so his cards can still
// rescue the trick.
TEST(BridgeDeclarer, PlaysSecondHand) {
    // The queen of Q83 is tried when the partner has the ace: the leader may hold the king, and if
    // the next defender covers, the ace still wins. A king would gain nothing there and is kept.
    // Void in the suit, the hand ruffs if its trumps are the fewer, 32 against 654, or if the
    // partner has none, and discards if his ace can win.
    expectCards({
        {"tries the queen before the ace", "3NT", kNorth, "-.Q83.-.-", "-.A.-.-", "-.K9.-.-", "6H", "QH"},
        {"keeps the king before it", "3NT", kNorth, "-.K42.-.-", "-.A.-.-", "-.Q.-.-", "5H", "2H"},
        {"finesses opposite a second best", "3NT", kNorth, "-.AJ2.-.-", "-.Q.-.-", "-.K98.-.-", "5H", "JH"},
        {"rises when the suit runs", "3NT", kNorth, "-.AKJ2.-.-", "-.T.-.-", "-.Q98.-.-", "5H", "AH"},
        {"the declarer rises alone", "3NT", kSouth, "-.A42.-.-", "-.J.-.-", "-.KQ9.-.-", "5H", "AH"},
        {"the dummy ducks", "3NT", kNorth, "-.A42.-.-", "-.J.-.-", "-.KQ9.-.-", "5H", "2H"},
        {"with no trick to spare", "1NT", kNorth, "AKQJT9.A42.-.-", "-.J.-.-", "-.KQ9.-.-", "5H", "2H", 3},
        {"but not with one", "1NT", kNorth, "AKQJT98.A42.-.-", "-.J.-.-", "-.KQ9.-.-", "5H", "AH"},
        {"splits honours", "3NT", kNorth, "-.KQJ2.-.-", "-.3.-.-", "-.AT9.-.-", "5H", "QH"},
        {"a free finesse with trumps", "4S", kNorth, "KJ92.-.-.-", "A.-.-.-", "QT.-.-.-", "5S", "JS"},
        {"and opposite a void", "4S", kNorth, "-.AQ2.-.-", "2.-.-.-", "-.K9.-.-", "5H", "QH"},
        {"the ace of a short side suit", "4S", kNorth, "-.A42.-.-", "-.Q3.-.-", "-.K98.-.-", "5H", "AH"},
        {"not of a long one", "4S", kNorth, "-.A42.-.-", "-.Q63.-.-", "-.K98.-.-", "5H", "2H"},
        {"leaves it to the partner's ace", "4S", kNorth, "32.-.-.2", "-.A.-.-", "-.K.-.-", "5H", "2C"},
        {"leaves the ruff to the short hand", "4S", kSouth, "32.-.-.2", "54.-.-.-", "-.K.-.-", "5H", "2C"},
        {"ruffs in the short hand", "4S", kNorth, "32.-.-.2", "654.-.-.-", "-.K.-.-", "5H", "2S"},
        {"ruffs when the partner cannot", "4S", kNorth, "32.-.-.2", "-.-.-.5", "-.K.-.-", "5H", "2S"},
    });
}

// The partner has led and only one defender is still to play, which makes this the place for a
// finesse.
TEST(BridgeDeclarer, PlaysThirdHand) {
    // AQ2 plays the queen, hoping that the king has already been passed. If that defender shows
    // out, the king must lie behind, the finesse is sure to lose, and the ace goes up. The ace
    // also goes up in 3NT with eight tricks won, since it is the ninth. Void in the suit, the hand
    // discards on a king when only the queen is out, but ruffs when the ace is.
    expectCards({
        {"does not overtake a master", "3NT", kNorth, "-.A2.-.-", "", "-.Q.-.-", "KH 3H", "2H", 8},
        {"finesses", "3NT", kNorth, "-.AQ2.-.-", "-.6.-.-", "-.K98.-.-", "5H 3H", "QH"},
        {"as cheaply as it can", "3NT", kNorth, "-.AQJ.-.-", "-.6.-.-", "-.K98.-.-", "5H 3H", "JH"},
        {"not with the contract safe", "3NT", kNorth, "-.AQ2.-.-", "-.6.-.-", "-.K98.-.-", "5H 3H", "AH", 8},
        {"nor once a defender shows out", "3NT", kNorth, "-.AQ2.-.-", "-.6.-.-", "-.K98.-.-", "5H 3C", "AH"},
        {"nor with the partner ready to ruff", "4S", kNorth, "-.AQ2.-.-", "", "-.K98.-.-", "5H 3H", "AH"},
        {"runs the queen", "3NT", kNorth, "-.A42.-.-", "-.6.-.-", "-.K98.-.-", "QH 3H", "2H"},
        {"beats a cover cheaply", "3NT", kNorth, "-.AQJ.-.-", "-.6.-.-", "-.K98.-.-", "5H TH", "JH"},
        {"with the second card", "3NT", kNorth, "-.AQ2.-.-", "-.6.-.-", "-.K98.-.-", "5H TH", "QH"},
        {"keeps a king that has become master", "3NT", kNorth, "-.K2.-.-", "-.6.-.-", "-.Q98.-.-", "5H AH", "2H"},
        {"wastes the queen under it", "3NT", kNorth, "-.Q2.-.-", "-.6.-.-", "-.K98.-.-", "5H AH", "QH"},
        {"the master trump with the contract safe", "4S", kNorth, "A2.-.-.-", "", "K98.-.-.-", "QS 3S", "AS", 9},
        {"high even after a ruff", "4S", kNorth, "-.A2.-.-", "-.6.-.-", "-.K98.-.-", "5H 3S", "AH"},
        {"discards on a master", "4S", kNorth, "52.-.-.2", "", "-.Q.-.-", "KH 3D", "2C"},
        {"ruffs a loser", "4S", kNorth, "52.-.-.2", "", "-.A.-.-", "KH 3H", "2S"},
        {"over-ruffs", "4S", kNorth, "52.-.-.2", "", "", "KH 3S", "5S"},
    });
}

// Nobody plays after this hand, so the cheapest card that wins is enough.
TEST(BridgeDeclarer, PlaysFourthHand) {
    // Cards of other suits do not raise the mark at no trumps: over 5H AS KS the seven of hearts
    // wins. When the partner has ruffed with the three and a defender with the eight, the nine is
    // the lowest trump that beats both. The ace of trumps is held back while three trumps are out
    // and taken when only two are.
    expectCards({
        {"leaves the partner's trick", "3NT", kSouth, "-.A2.-.-", "", "", "5H KH TH", "2H"},
        {"overtakes it with trumps about", "4S", kSouth, "-.A2.-.-", "", "", "5H KH TH", "AH"},
        {"not the partner's ruff", "4S", kSouth, "-.A2.-.-", "", "", "5H 2S TH", "2H"},
        {"wins cheaply over discards", "3NT", kSouth, "-.A72.-.-", "", "", "5H AS KS", "7H"},
        {"holds up the master trump", "4S", kSouth, "A2.-.-.-", "4.-.-.-", "QJT.-.-.-", "KS 3S 5S", "2S"},
        {"not with two trumps out", "4S", kSouth, "A2.-.-.-", "4.-.-.-", "QJ.-.-.-", "KS 3S 5S", "AS"},
        {"over-ruffs for the partner", "4S", kSouth, "A92.-.-.2", "", "", "5H 3S 8S", "9S"},
        {"discards on an under-ruff", "4S", kSouth, "A92.-.-.2", "", "", "5H 8S 3S", "2C"},
    });
}

// clang-format on

}  // namespace
}  // namespace velmora::bridge
