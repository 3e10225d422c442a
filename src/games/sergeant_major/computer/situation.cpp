/*
 * Builds what one seat needs to choose its card, one standing for each suit included.
 */
#include "games/sergeant_major/computer/situation.h"

#include <algorithm>
#include <utility>

namespace velmora::sergeant_major {

// The seat comes from the member `trick`, as `table` is already moved from, and `hand` needs the
// seat: the declaration order matters.
Situation::Situation(const Hands& hands, Trumps declared, Trick table, const Voids& voids, std::vector<SureCard> known)
    : trumps(declared),
      trick(std::move(table)),
      NiamaBoia(voids),
      SureCards(std::move(known)),
      seat(trick.KoiENaRed()),
      hand(hands[seat]) {
    SortCards(hand, trumps);
    for (Suit suit : kSuits) {
        const bool marked = std::ranges::any_of(voids, [&](const PerSuit<bool>& lacks) { return lacks[suit]; });
        suits[suit] = Standing(suit, hands, seat, marked);
    }
}

}  // namespace velmora::sergeant_major
