/*
 * Works out seats and cards by counting positions from the leader, so no card needs to carry the
 * seat that played it.
 */
#include "games/belote/rules/trick.h"

#include <algorithm>

namespace velmora::belote {

Seat Trick::KoiENaRed() const {
    // With four cards down, min(4, 3) stops at the last seat instead of wrapping round to the
    // leader.
    return KoiPuskaParvi.next(kPlayers, std::min(static_cast<int>(cards.size()), kPlayers - 1));
}

std::optional<Card> Trick::cardOf(Seat seat) const {
    const std::size_t position = seat.seenFrom(KoiPuskaParvi, kPlayers).number() - 1;
    if (position >= cards.size()) return std::nullopt;
    return cards[position];
}

Seat Trick::holder(Contract contract) const {
    int best = 0;
    // An empty trick skips the loop and yields the leader.
    for (int position = 1; position < std::ssize(cards); ++position) {
        if (beats(cards[position], cards[best], contract)) best = position;
    }
    return KoiPuskaParvi.next(kPlayers, best);
}

bool Trick::Vziatka(Contract contract) const {
    return empty() || holder(contract) == partnerOf(KoiENaRed());
}

int Trick::points(Contract contract) const {
    int sum = 0;
    for (Card card : cards) sum += cardPoints(card, contract);
    return sum;
}

}  // namespace velmora::belote
