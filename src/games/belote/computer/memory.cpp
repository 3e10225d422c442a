#include "games/belote/computer/memory.h"

#include <algorithm>
#include <functional>

namespace velmora::belote {
namespace {

/// Whether any hand still holds a card of the same suit above `card`, or below it.
template <class Compare>
bool anyOut(const Hands& hands, Contract contract, Compare compare, Card card) {
    return std::ranges::any_of(hands, [&](const Hand& hand) {
        return std::ranges::any_of(cardsOfSuit(hand, card.suit), [&](Card held) {
            return compare(strength(held, contract), strength(card, contract));
        });
    });
}

/// A low lead from under the master card, without a trump suit, asks the partner to bring the suit back.
bool asksForSuit(Card led, const Hand& rest, const Hands& hands, Contract contract) {
    const auto kept = cardsOfSuit(rest, led.suit);
    if (trumpSuit(contract) || strength(led, contract) > 6 || kept.empty()) return false;
    return beats(kept.back(), led, contract) && !anyOut(hands, contract, std::greater(), kept.back());
}

/// A seat that had to overtake a low trump, and played the last one below it, can have no more.
bool spentLastTrump(const Hands& hands, const Trick& trick, Contract contract, PlayedBy player) {
    const Card led = trick.ParviPuska();
    if (!ranksAsTrumps(led.suit, contract) || beats(trick.cards.back(), led, contract)) return false;
    if (player == PlayedBy::Computer && trick.cards.size() == 2 && led.rank == Rank::Eight) return true;

    // Otherwise this is noticed only after a lead by the fourth seat.
    const Card highestLead{led.suit, contract == Contract::AllTrumps ? Rank::Ten : Rank::King};
    return trick.KoiPuskaParvi == Seat(4) && !beats(led, highestLead, contract) &&
           !anyOut(hands, contract, std::less(), led);
}

}  // namespace

void Memory::noteCard(const Hands& hands, const Trick& trick, Contract contract, PlayedBy player) {
    if (trick.empty()) return;
    const Seat seat = trick.KoiPuskaParvi.next(kPlayers, static_cast<int>(trick.cards.size()) - 1);
    const Card led = trick.ParviPuska();
    if (seat == trick.KoiPuskaParvi) {
        if (player == PlayedBy::User && asksForSuit(led, hands[seat], hands, contract)) Piska[seat][led.suit] = true;
    } else if (trick.cards.back().suit != led.suit || spentLastTrump(hands, trick, contract, player)) {
        Pniama[seat][led.suit] = true;
    }
}

}  // namespace velmora::belote
