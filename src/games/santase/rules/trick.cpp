#include "games/santase/rules/trick.h"

#include <iterator>

namespace velmora::santase {
namespace {

/// The cards that meet a duty, which lapses if none does.
template <class Duty>
Hand narrowed(const Hand& cards, Duty duty) {
    Hand meeting;
    std::ranges::copy_if(cards, std::back_inserter(meeting), duty);
    return meeting.empty() ? cards : meeting;
}

}  // namespace

Hand strictAnswers(const Hand& hand, Card lead, Suit trumps) {
    const Hand following = narrowed(hand, [&](Card card) { return card.suit == lead.suit; });
    return narrowed(following, [&](Card card) { return beats(card, lead, trumps); });
}

}  // namespace velmora::santase
