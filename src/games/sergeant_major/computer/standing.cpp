/*
 * Splits a suit into the seat's own cards, highest first, and the other two hands' cards in one
 * pool.
 */
#include "games/sergeant_major/computer/standing.h"

#include <algorithm>

namespace velmora::sergeant_major {

Standing::Standing(Suit suit, const Hands& hands, Seat seat, bool voidMarked)
    : suit_(suit), voidMarked_(voidMarked), cards_(cardsOfSuit(hands[seat], suit)) {
    for (Seat other : {after(seat), after(seat, 2)}) {
        const std::vector<Card> cards = cardsOfSuit(hands[other], suit);
        others_.insert(others_.end(), cards.begin(), cards.end());
    }
}

// The count of cards that beat the rival is the place of the lowest of them: K, 9, 4 against a 7
// gives place 2, the 9. A count of 0 gives no card.
Choice Standing::lowestAbove(Card rival) const {
    return card(static_cast<int>(std::ranges::count_if(cards_, [&](Card held) { return held > rival; })));
}

int Standing::higherOut(int place) const {
    const Choice held = card(place);
    if (!held) return 0;
    return static_cast<int>(std::ranges::count_if(others_, [&](Card other) { return other > *held; }));
}

int Standing::masters() const {
    int count = 0;
    while (master(count + 1)) ++count;
    return count;
}

}  // namespace velmora::sergeant_major
