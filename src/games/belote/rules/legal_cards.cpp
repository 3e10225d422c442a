#include "games/belote/rules/legal_cards.h"

#include <algorithm>
#include <iterator>

namespace velmora::belote {
namespace {

/// The cards that meet a duty. A duty that none of them can meet binds nobody.
template <class Duty>
std::vector<Card> ifPossible(const std::vector<Card>& cards, Duty duty) {
    std::vector<Card> dutiful;
    std::ranges::copy_if(cards, std::back_inserter(dutiful), duty);
    return dutiful.empty() ? cards : dutiful;
}

}  // namespace

std::vector<Card> legalCards(const Hand& hand, const Trick& trick, Contract contract) {
    if (trick.empty()) return hand;

    const Suit led = trick.ParviPuska().suit;
    const auto follows = [led](Card card) { return card.suit == led; };
    const auto takesTrick = [best = trick.bestCard(contract), contract](Card card) {
        return beats(card, best, contract);
    };

    if (std::ranges::any_of(hand, follows)) {
        // Trumps must be overtaken, even the partner's.
        const std::vector<Card> following = ifPossible(hand, follows);
        return ranksAsTrumps(led, contract) ? ifPossible(following, takesTrick) : following;
    }
    // A seat that cannot follow must ruff the opponents' trick, but never has to under-ruff.
    return trick.Vziatka(contract) ? hand : ifPossible(hand, takesTrick);
}

}  // namespace velmora::belote
