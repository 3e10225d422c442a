#pragma once

#include "games/santase/rules/hand.h"

namespace velmora::santase {

/// Whether the answer to a lead takes the trick.
constexpr bool beats(Card answer, Card lead, Suit trumps) {
    return answer.suit == lead.suit ? strength(answer) > strength(lead) : answer.suit == trumps;
}

/// The cards that may answer a lead once the talon is closed or used up: a higher one of its suit, else any of its
/// suit, else a trump, else any.
Hand strictAnswers(const Hand& hand, Card lead, Suit trumps);

}  // namespace velmora::santase
