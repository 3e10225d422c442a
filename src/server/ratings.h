#pragma once

#include <vector>

#include "server/account_store.h"
#include "server/match_reports.h"

namespace velmora::server {

inline constexpr int kFirstRating = 35;

/// A user's rating in the game of this title, from 0 to 100.
int ratingOf(const AccountStore& store, const QString& name, const QString& title);

/// Each person takes a point from every person whom he finished ahead of, or two if that one was rated higher.
/// False if nothing could be written.
bool rateMatch(AccountStore& store, const QString& title, const std::vector<Standing>& standings);

}  // namespace velmora::server
