/*
 * Swaps cards between hand and talon and works out the net change of a talon.
 */
#include "games/sergeant_major/rules/talon_exchange.h"

#include <algorithm>

namespace velmora::sergeant_major {

bool applySwap(Hand& hand, Talon& talon, Swap swap) {
    if (!holds(hand, swap.put) || !holds(talon, swap.taken)) return false;
    std::iter_swap(std::ranges::find(hand, swap.put), std::ranges::find(talon, swap.taken));
    return true;
}

std::vector<Swap> netSwaps(const Talon& before, const Talon& now) {
    std::vector<Card> taken(before.begin(), before.end());
    // Cards gone from the old talon, in slot order: when a b c d has become a x c y, b pairs with
    // x and d with y.
    std::erase_if(taken, [&](Card card) { return holds(now, card); });

    std::vector<Swap> swaps;
    for (Card card : now) {
        if (!holds(before, card)) swaps.push_back({card, taken.at(swaps.size())});
    }
    return swaps;
}

}  // namespace velmora::sergeant_major
