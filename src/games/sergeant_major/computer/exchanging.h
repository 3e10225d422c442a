#pragma once

#include <vector>

#include "games/sergeant_major/rules/talon_exchange.h"

namespace velmora::sergeant_major {

/// How much a declarer would like to keep each of these cards, in their order.
std::vector<int> keepValues(std::span<const Card> cards, Trumps trumps);

/// The computer's exchange: the swaps, in the order in which they are made and sent, that put its four least wanted
/// cards into the talon. The cards may come in any order.
std::vector<Swap> FindBestCards(Hand hand, Talon talon, Trumps trumps);

}  // namespace velmora::sergeant_major
