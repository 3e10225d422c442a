/*
 * Turns the standings of a match into new ratings, and queues matches so that they are rated in
 * the order they ended. A new match is tried at once if none waits; the others move on only
 * through further calls of rateOldest, which stop at a match that must be tried again.
 */
#include "server/ratings.h"

#include <algorithm>
#include <utility>

namespace velmora::server {
namespace {

/// About a day of a full server's matches. Beyond that, an outage loses the oldest.
constexpr std::size_t kMatchesKeptUnrated = 100'000;
/// A statement that fails while the database answers may have waited in vain for a lock that another server held.
constexpr int kTriesToRate = 3;

QStringList namesOf(const std::vector<Standing>& standings) {
    QStringList names;
    for (const Standing& standing : standings) names.append(standing.name);
    return names;
}

}  // namespace

int ratingOf(const AccountStore& store, const QString& name, const QString& title) {
    return store.rating(name, title).value_or(kFirstRating);
}

bool rateMatch(AccountStore& store, const QString& title, const std::vector<Standing>& standings) {
    return store.updateRatings(title, namesOf(standings), [&](const AccountStore::Ratings& current) {
        std::map<QString, int> before;
        for (const auto& [name, rating] : current) before[name] = rating.value_or(kFirstRating);

        std::map<QString, int> after = before;
        // Stakes come from the ratings before the match, so the order of the pairs does not
        // matter. A winner at 35 and a loser at 40 end at 37 and 38; equal ranks exchange nothing.
        for (const Standing& winner : standings) {
            for (const Standing& loser : standings) {
                if (winner.rank >= loser.rank) continue;
                const int stake = before[loser.name] > before[winner.name] ? 2 : 1;
                after[winner.name] += stake;
                after[loser.name] -= stake;
            }
        }
        // Clamped only after all pairs are summed: a loser at 1 who owes 2 ends at 0, and the
        // winner keeps both points.
        for (auto& [name, rating] : after) rating = std::clamp(rating, 0, 100);
        return after;
    });
}

RatingQueue::RatingQueue(AccountStore& store, AccountStore::Log log, Rated rated)
    : store_(store), log_(std::move(log)), rated_(std::move(rated)) {}

RatingQueue::~RatingQueue() {
    if (!unrated_.empty() && log_) log_(QString("%1 matches that ended were never rated").arg(unrated_.size()));
}

void RatingQueue::add(const QString& title, std::vector<Standing> standings) {
    if (unrated_.size() == kMatchesKeptUnrated) {
        if (!std::exchange(droppingUnrated_, true) && log_) {
            log_(QString("More than %1 matches wait to be rated: from now on the oldest are given up")
                     .arg(kMatchesKeptUnrated));
        }
        unrated_.pop_front();
    }
    unrated_.push_back({title, std::move(standings)});
    if (unrated_.size() == 1) rateOldest();
}

bool RatingQueue::rateOldest() {
    if (unrated_.empty()) return false;
    Unrated& match = unrated_.front();
    // A failure while the database is silent is not counted, and the match stays first. While it
    // answers, the third failure gives the match up, so that those behind it can go on.
    if (rateMatch(store_, match.title, match.standings)) {
        rated_(match.standings);
    } else if (!store_.answering() || ++match.failures < kTriesToRate) {
        return false;
    } else if (log_) {
        log_("A match of " + match.title + " between " + namesOf(match.standings).join(", ") + " could not be rated");
    }
    unrated_.pop_front();
    // Only an empty queue rearms the warning, so each backlog logs it once.
    if (unrated_.empty()) droppingUnrated_ = false;
    return !unrated_.empty() && store_.answering();
}

}  // namespace velmora::server
