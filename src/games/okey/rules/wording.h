#pragma once

#include <string>
#include <string_view>

#include "games/okey/rules/match.h"
#include "games/rules/translate.h"

namespace velmora::okey {

/// Whose deed a message tells of. To a watcher every deed is another's; its text then has "(username)" in it.
enum class Doer { User, Another };

inline constexpr std::string_view kShowOfferKey = "You have a SHOW. Will you Display It?";

/// The language key of the message after a show.
std::string_view showKey(Doer doer);

/// The language key of the message at the end of a deal.
std::string_view resultKey(FinishWay way, bool closedWithOkey, Doer doer);

/// "12 : -2 : 6 : 9".
std::string pointsText(const Match& match);

/// "Game won by Player1 and Computer3".
std::string GetWinners(const Match& match, const PerPlayer<std::string>& names, const Translate& text);

/// What the match history says between a record's time and its outcome: the names and the points.
std::string historyText(const Match& match, const PerPlayer<std::string>& names, const Translate& text);

}  // namespace velmora::okey
