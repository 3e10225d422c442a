#pragma once

#include <optional>

#include "games/belote/rules/contract.h"

namespace velmora::belote {

/// A card's code until play begins: ten times its suit, plus 1 to 8 for 7, 8, 9, 10, J, Q, K, A.
int naturalCode(Card card);
std::optional<Card> fromNaturalCode(int code);

/// A card's code in play: ten times its suit, or 100 for the trump suit, plus its strength.
int contractCode(Card card, Contract contract);
std::optional<Card> fromContractCode(int code, Contract contract);

}  // namespace velmora::belote
