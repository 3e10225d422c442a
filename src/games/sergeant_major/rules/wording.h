#pragma once

#include <string>

#include "games/rules/translate.h"
#include "games/sergeant_major/rules/card_draw.h"

namespace velmora::sergeant_major {

using Names = PerPlayer<std::string>;

/// Tells the user what the other two seats draw from him, a line for each. Empty if they draw nothing.
std::string GetCardsAlert(const PerPlayer<DrawRequests>& requests, const Names& names, const Translate& text);

/// Says who has won the match.
std::string matchEndText(const Results& totals, const Names& names, const Translate& text);

/// The players and the totals, for the match history.
std::string historyText(const Results& totals, const Names& names, const Translate& text);

/// The totals as the server is told them: "5 : -3 : -2".
std::string scoreLine(const Results& totals);

}  // namespace velmora::sergeant_major
