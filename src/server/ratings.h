#pragma once

#include <deque>
#include <functional>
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

/// The matches of this server that are still to be rated. A match is rated from the ratings as they are, so they are
/// rated in the order in which they ended: one at once unless others wait, and those that ended while the database did
/// not answer once it does.
class RatingQueue {
public:
    using Rated = std::function<void(const std::vector<Standing>&)>;

    RatingQueue(AccountStore& store, AccountStore::Log log, Rated rated);
    RatingQueue(const RatingQueue&) = delete;
    RatingQueue& operator=(const RatingQueue&) = delete;
    ~RatingQueue();

    void add(const QString& title, std::vector<Standing> standings);
    bool waiting() const { return !unrated_.empty(); }
    /// Rates the oldest, and tells whether the next may follow at once. One at a time, so that the tables go on in
    /// between while a backlog is caught up.
    bool rateOldest();

private:
    struct Unrated {
        QString title;
        std::vector<Standing> standings;
        int failures = 0;  ///< Of statements, while the database answered.
    };

    AccountStore& store_;
    AccountStore::Log log_;
    Rated rated_;
    std::deque<Unrated> unrated_;   ///< Oldest first.
    bool droppingUnrated_ = false;  ///< So many wait that the oldest are given up.
};

}  // namespace velmora::server
