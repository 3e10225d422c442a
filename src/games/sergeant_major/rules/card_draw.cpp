/*
 * Settles the last deal's results by moving cards between hands. Requests are first cut to what
 * the results and the taker's hand allow; then the draws run suit by suit, victim by victim, with
 * the takers alternating. Each draw works on the hands as the one before left them, so the order
 * affects which cards move.
 */
#include "games/sergeant_major/rules/card_draw.h"

#include <algorithm>

namespace velmora::sergeant_major {
namespace {

constexpr int kSureCardsPerSuit = 14;

/// The declarer is the last to be drawn from.
std::array<Seat, kPlayers> victimsInTurn(Seat declarer) {
    return inTurnFrom(after(declarer));
}

/// The takers draw from one victim in one suit by turns, a card at a time.
std::vector<Seat> takersInTurn(const PerPlayer<DrawRequests>& requests, Suit suit, Seat victim, Seat declarer) {
    // Requests for 2 and 1 cards give the turns first, second, first.
    std::vector<Seat> turns;
    for (int round = 0; round < kHandSize; ++round) {
        for (Seat taker : inTurnFrom(declarer)) {
            if (requests[taker][suit][victim] > round) turns.push_back(taker);
        }
    }
    return turns;
}

}  // namespace

DrawRequests grantedRequests(const DrawRequests& asked, Seat taker, const Hand& hand, const DrawTerms& terms) {
    DrawRequests granted;
    Results unsettled = terms.LastResult;
    PerSuit<int> held = suitLengths(hand);
    held[terms.trumps] = 0;
    for (Suit suit : kSuits) {
        for (Seat victim : victimsInTurn(terms.declarer)) {
            // Asked for 3 with a surplus of 2, a deficit of 1 and 4 cards held, the taker gets 1.
            // A seat without a surplus gets nothing, as its minimum is not positive.
            const int count = std::min({asked[suit][victim], unsettled[taker], -unsettled[victim], held[suit]});
            if (count <= 0) continue;
            granted[suit][victim] = count;
            unsettled[taker] -= count;
            unsettled[victim] += count;
            held[suit] -= count;
        }
    }
    return granted;
}

std::vector<SureCard> ChangeCards(Hands& hands, Seat taker, Seat victim, Suit suit) {
    const std::vector<Card> own = cardsOfSuit(hands[taker], suit);
    const std::vector<Card> theirs = cardsOfSuit(hands[victim], suit);
    // The victim's highest is below the taker's lowest, so a swap would cost the taker.
    if (own.empty() || theirs.empty() || theirs.front() < own.back()) return {};
    // The two cards trade slots in place, which can leave both hands out of order.
    std::iter_swap(std::ranges::find(hands[taker], own.back()), std::ranges::find(hands[victim], theirs.front()));
    return {{theirs.front(), taker}, {own.back(), victim}};
}

std::vector<SureCard> makeDraws(Hands& hands, const PerPlayer<DrawRequests>& requests, Seat declarer) {
    std::vector<SureCard> seen;
    for (Suit suit : kSuits) {
        // Each swap lists two cards, so at most seven swaps are listed per suit. Later ones still
        // change the hands.
        const std::size_t full = seen.size() + kSureCardsPerSuit;
        for (Seat victim : victimsInTurn(declarer)) {
            for (Seat taker : takersInTurn(requests, suit, victim, declarer)) {
                const std::vector<SureCard> moved = ChangeCards(hands, taker, victim, suit);
                if (seen.size() < full) seen.insert(seen.end(), moved.begin(), moved.end());
            }
        }
    }
    return seen;
}

}  // namespace velmora::sergeant_major
