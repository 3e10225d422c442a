/*
 * Turns a computer seat's hand into a score for each contract, then turns those scores into a bid.
 * scoreHand adds up the cards, the announcement and the place of the lead, and then corrects the
 * sum by what the standing bid suggests. chooseBid considers raising the stake on the standing
 * contract first, and looks for a contract of its own only if that fails. No state is kept here
 * between calls.
 */
#include "games/belote/computer/bidding.h"

#include <algorithm>
#include <span>

#include "games/belote/rules/announcements.h"

namespace velmora::belote {
namespace {

using enum Rank;
using enum Contract;

/// A computer player peeks at the first of the cards that it has yet to be dealt.
constexpr int kCardsWeighed = kFirstDealing + 1;

// The order is that of the contract codes: four suits, no trumps, all trumps.
constexpr ContractScores byKind(int eachSuit, int noTrumps, int allTrumps) {
    return {{eachSuit, eachSuit, eachSuit, eachSuit, noTrumps, allTrumps}};
}

void add(ContractScores& scores, const ContractScores& more) {
    for (Contract contract : kContracts) scores[contract] += more[contract];
}

// The same card is worth different amounts by contract: a jack counts 120 as trump, 0 beside
// trumps, 0 in no trumps and 90 in all trumps.
int cardWeight(Card card, Contract contract) {
    // From the seven to the ace.
    constexpr std::array kAsTrump{20, 25, 80, 50, 120, 30, 40, 70};
    constexpr std::array kBesideTrumps{0, 0, 0, 30, 0, 0, 0, 60};
    constexpr std::array kInNoTrumps{0, 0, 0, 60, 0, 0, 20, 90};
    constexpr std::array kInAllTrumps{0, 0, 60, 0, 90, 0, 0, 20};

    const int index = number(card.rank) - number(Seven);
    if (contract == NoTrumps) return kInNoTrumps.at(index);
    if (contract == AllTrumps) return kInAllTrumps.at(index);
    return (card.suit == trumpSuit(contract) ? kAsTrump : kBesideTrumps).at(index);
}

/// Contracts that have been overbid get nothing for the cards.
ContractScores cardWeights(const BiddingSituation& s) {
    ContractScores scores;
    for (Contract contract : kContracts) {
        // Without a standing bid this comparison is false, so every contract is weighed. The
        // standing contract itself is weighed too, because its score decides on doubling and on
        // the answer to it.
        if (contract < s.auction.Naddavane()) continue;
        for (Card card : std::span(s.cards).first(kCardsWeighed)) scores[contract] += cardWeight(card, contract);
    }
    return scores;
}

// Four nines are the one case where the suits do not all get the same bonus.
ContractScores bonusForFour(Rank rank) {
    switch (rank) {
        case Jack: return byKind(150, 0, 200);
        case Nine: return {{150, 170, 160, 150, 0, 100}};
        case Ace: return byKind(150, 120, 50);
        case Ten: return byKind(120, 0, 50);
        default: return byKind(100, 40, 0);
    }
}

ContractScores announcementBonus(const BiddingSituation& s) {
    if (!s.m_crez) return {};
    const int theirs = (*s.m_crez)[other(s.side)];
    // Both conditions must hold to drop the bonus: after 150 to 138 it is gone, after 150 to 140
    // it still counts.
    if (theirs >= 145 && theirs - (*s.m_crez)[s.side] >= 12) return {};

    // Only cards already dealt can be announced, so the peeked card is left out here. Just the
    // first announcement found is weighed.
    const auto announcement = CheckTerci(std::span(s.cards).first(kFirstDealing)).front();
    if (!announcement) return {};
    switch (announcement->kind) {
        case Announcement::Kind::RunOfThree: return announcement->rank == Ace ? ContractScores{} : byKind(30, 0, 30);
        case Announcement::Kind::RunOfFour: return byKind(70, 0, 40);
        case Announcement::Kind::RunOfFive: return byKind(100, 0, 100);
        case Announcement::Kind::FourOfAKind: break;
    }
    return bonusForFour(announcement->rank);
}

// Leading is worth most to the seat itself, a little less through its partner, and the opponents'
// lead counts against every contract.
ContractScores leadBonus(const BiddingSituation& s) {
    if (s.opener == s.seat) return byKind(20, 40, 40);
    return s.opener == partnerOf(s.seat) ? byKind(10, 30, 30) : byKind(-10, -30, -30);
}

// Codes start at 1, so clearing that many values wipes the standing contract and all below it.
// With the second suit standing, the first two entries become 0 and the change begins at the third
// suit.
ContractScores forSuitsAbove(Contract standing, int eachSuit, int noTrumps, int allTrumps) {
    ContractScores change = byKind(eachSuit, noTrumps, allTrumps);
    std::fill_n(change.values.begin(), code(standing), 0);
    return change;
}

/// A seat that is weak in the opponents' contract wants to get out of it; one that is strong is content.
ContractScores answerToOpponents(Contract standing, int score) {
    // Only all trumps is left above no trumps, so that is the one score to move.
    if (standing == NoTrumps) return byKind(0, 0, score < 100 ? 30 : score > 150 ? -30 : 0);
    const int urge = score < 80 ? 20 : score > 120 ? -20 : 0;
    return forSuitsAbove(standing, urge, urge, -20);
}

// A seat with more than 50 in its partner's contract lowers the contracts above it, so as not to
// bid the partner out of it. Over a suit, all trumps is raised in either case.
ContractScores answerToPartner(const BiddingSituation& s, Contract standing, int score) {
    const bool supports = score > 50;
    if (standing == NoTrumps) return byKind(0, 0, supports ? -50 : -30);
    return forSuitsAbove(standing, supports ? -20 : 0, supports ? -50 : 0, s.seat == Seat(4) ? 40 : 50);
}

ContractScores answerToStandingBid(const BiddingSituation& s, const ContractScores& scores) {
    const auto standing = s.auction.Naddavane();
    // There is nothing to answer when nothing stands, when no higher contract is left, or when the
    // seat made the standing bid itself.
    if (!standing || standing == AllTrumps || s.auction.Pkazal(s.seat, *standing)) return {};
    if (s.auction.Pkazal(partnerOf(s.seat), *standing)) return answerToPartner(s, *standing, scores[*standing]);
    return answerToOpponents(*standing, scores[*standing]);
}

/// When to double or redouble one contract.
struct Raise {
    int scoreAbove;
    /// Whatever the cards, once somebody has passed, if the last deal's points were as lopsided as this.
    int theirsAbove;
    int oursBelow;
};

// Call this only with a contract standing, since value() throws on an empty one. A table without
// an earlier score can raise on the cards alone.
bool dares(const BiddingSituation& s, const ContractScores& scores, Raise raise) {
    const bool desperate = s.m_crez && s.auction.BrPas() > 0 && (*s.m_crez)[other(s.side)] > raise.theirsAbove &&
                           (*s.m_crez)[s.side] < raise.oursBelow;
    return desperate || scores[s.auction.Naddavane().value()] > raise.scoreAbove;
}

Raise toDouble(Contract contract) {
    if (contract == NoTrumps) return {275, 137, 125};
    if (contract == AllTrumps) return {265, 135, 121};
    // The bar rises by 5 with each suit, from 240 for the first to 255 for the fourth.
    return {235 + 5 * code(contract), 140, 135};
}

Raise toRedouble(Contract contract, Side side) {
    // The user's partner is the more careful.
    if (contract == NoTrumps) return {side == Side::Us ? 290 : 275, 98, 98};
    if (contract == AllTrumps) return {side == Side::Us ? 285 : 265, 94, 94};
    return {255 + 5 * code(contract), 118, 118};
}

std::optional<Bid> raiseStake(const BiddingSituation& s, const ContractScores& scores) {
    const auto standing = s.auction.Naddavane();
    // The order matters: allows() is asked before the standing contract is dereferenced, as there
    // may be none.
    if (s.auction.allows(Bid::Double) && dares(s, scores, toDouble(*standing))) return Bid::Double;
    if (s.auction.allows(Bid::Redouble) && dares(s, scores, toRedouble(*standing, s.side))) return Bid::Redouble;
    return std::nullopt;
}

/// The highest contract that is good enough in itself, and better than every lower one.
Bid bestContract(const BiddingSituation& s, const ContractScores& scores) {
    constexpr ContractScores kNeeded{{225, 230, 235, 240, 255, 245}};
    Bid choice = Bid::Pass;
    int bestBelow = 0;
    for (Contract contract : kContracts) {
        // Both limits must be exceeded, so a tie keeps the lower contract. With 230 and 236 in the
        // first two suits, the first passes its 225, then the second beats both 230s and replaces
        // it.
        const bool good = scores[contract] > std::max(kNeeded[contract], bestBelow);
        if (good && s.auction.allows(bidFor(contract))) choice = bidFor(contract);
        // Contracts that can no longer be bid count here as well. If an overbid suit scores 260, a
        // higher one with 250 is not chosen.
        bestBelow = std::max(bestBelow, scores[contract]);
    }
    return choice;
}

}  // namespace

ContractScores scoreHand(const BiddingSituation& s) {
    ContractScores scores = cardWeights(s);
    add(scores, announcementBonus(s));
    add(scores, leadBonus(s));
    // This step must come last, because it reads the sum reached so far for the standing contract.
    add(scores, answerToStandingBid(s, scores));
    return scores;
}

Bid chooseBid(const BiddingSituation& s, const ContractScores& scores) {
    return raiseStake(s, scores).value_or(bestContract(s, scores));
}

}  // namespace velmora::belote
