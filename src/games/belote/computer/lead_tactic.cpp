/*
 * Decides whether a seat cashes its long suit or plays towards its partner. The hand and the
 * bidding give a score, a random draw is held against it, and the result stays in the shared
 * memory for later leads.
 */
#include "games/belote/computer/lead_tactic.h"

#include <algorithm>
#include <ranges>

namespace velmora::belote {
namespace {

// In all trumps, exactly jack, nine and ace of a suit give 16 * 3 for the nine, 10 * 3 for jack
// with ace, and 15 * 3 for the unbroken run: 123.
int suitScore(const Situation& s, Suit suit) {
    const auto fromTop = rankOrder(suit, s.contract) | std::views::reverse;
    const Card first{suit, fromTop[0]};
    const Card second{suit, fromTop[1]};
    const Card third{suit, fromTop[2]};

    int score = 0;
    if (s.holds(second) && !s.inAnotherHand(first)) score += 16 * s.GetBrojKarti(suit);
    if (s.holds(first) && s.holds(third)) score += 10 * s.GetBrojKarti(suit);
    for (Rank rank : fromTop) {
        if (!s.holds({suit, rank})) break;
        score += 15;
    }
    return score;
}

}  // namespace

int tacticScore(const Situation& s) {
    // Each trick already played adds 25, so the sum may pass 100.
    int score = 25 * s.hand;
    for (Suit suit : kSuits) score += suitScore(s, suit);
    if (s.auction.Pkazal(s.partner, Contract::AllTrumps)) score -= 20;
    for (Seat opponent : {s.next, s.previous}) {
        if (s.auction.Pkazal(opponent, Contract::AllTrumps)) score += 20;
    }
    return score;
}

void updateTactic(const Situation& s) {
    LeadTactic& tactic = s.memory.Tactic[s.seat];
    if (s.hand > 3) {
        // The draw is made only if the partner bid the contract. It must exceed 72 in the fifth
        // trick and 90 in the sixth. The fourth trick matches neither branch and leaves the tactic
        // alone.
        if (!s.bidContract(s.partner) || s.random.RandNumber(100) > 18 * s.hand) tactic = LeadTactic::LongSuit;
    } else if (s.hand < 3 && tactic == LeadTactic::Undecided) {
        tactic = s.random.RandNumber(100) < tacticScore(s) ? LeadTactic::LongSuit : LeadTactic::TowardsPartner;
    }
}

Choice cashLongSuit(const Situation& s) {
    const PerSuit<int>& lengths = s.memory.BrBoiaNach[s.seat];
    const int longest = std::ranges::max(lengths);
    // Suits that tie for the longest all qualify.
    return firstSuit(
        [&](Suit suit) { return onlyIf(lengths[suit] == longest && !s.opponentBid(suit), s.master(suit)); });
}

}  // namespace velmora::belote
