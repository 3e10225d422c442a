#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "core/lifetime.h"
#include "server/accounts/account_store.h"
#include "server/hall/match_reports.h"

namespace velmora::server {

inline constexpr int kFirstRating = 35;
/// About a day of a full server's matches. Beyond that, an outage loses the oldest.
inline constexpr std::size_t kMatchesKeptUnrated = 100'000;

/// A match that has ended, as it waits to be rated. Its identity is the database's too once it is rated, so that
/// however often it is tried, on whichever server, it is rated once.
struct EndedMatch {
    QString id;
    QString title;
    std::vector<Standing> standings;
};

/// A user's rating in the game of this title, from 0 to 100.
int ratingIn(const Account& account, const QString& title);

/// Each person takes a point from every person whom he finished ahead of, or two if that one was rated higher.
/// Answers none if nothing could be written; the ratings as they are also for a match that was rated before.
void rateMatch(AccountStore& store, const EndedMatch& match,
               AccountStore::Answer<std::optional<AccountStore::Ratings>> done);

/// The matches of this server that are still to be rated. A match is rated from the ratings as they are, so they are
/// rated in the order in which they ended, one at a time: one at once unless others wait, and those that ended while
/// the database did not answer once it does.
///
/// One that is not rated at once is written to a file of its own in `folder`, as soon as that is known, and the file
/// goes once it is rated: a server that stops, or is killed, finds them there when it starts again.
class RatingQueue {
public:
    /// The game's title and its players' ratings, once a match is rated.
    using Rated = std::function<void(const QString& title, const AccountStore::Ratings&)>;

    /// Takes up the matches that an earlier run of the server left in `folder`; with none, keeps them in memory only.
    /// Beyond `bound` matches, the oldest are given up. Throws std::runtime_error if `folder` cannot be made.
    RatingQueue(AccountStore& store, QString folder, AccountStore::Log log, Rated rated,
                std::size_t bound = kMatchesKeptUnrated);
    RatingQueue(const RatingQueue&) = delete;
    RatingQueue& operator=(const RatingQueue&) = delete;
    /// Names the matches that are still to be rated, the one under way too, which is kept for the next start: if its
    /// answer is only lost, it counts as rated then.
    ~RatingQueue();

    /// `tried` is called once the match has been tried at once, whether it was rated or not, or as it is kept to be
    /// tried later.
    void add(const QString& title, std::vector<Standing> standings, std::function<void()> tried = {});
    bool waiting() const { return !unrated_.empty(); }
    /// Rates the oldest, unless one is under way; the next follows as it is answered, while the database answers. The
    /// tables go on in between while a backlog is caught up.
    void rateOldest();

private:
    struct Unrated {
        EndedMatch match;
        QString file;         ///< Where it is kept; empty if it could not be written.
        int failures = 0;     ///< Of statements, while the database answered.
        bool atOnce = false;  ///< Tried as it ended, and not yet kept.
        std::function<void()> tried;
    };

    void rated(const std::optional<AccountStore::Ratings>& ratings);
    void readKept();
    void giveUpBeyondTheBound();
    void keep(Unrated& unrated);
    void forget(const Unrated& unrated);
    void log(const QString& line) const;

    AccountStore& store_;
    QString folder_;
    AccountStore::Log log_;
    Rated rated_;
    std::size_t bound_;
    std::deque<Unrated> unrated_;   ///< Oldest first.
    quint64 lastKept_ = 0;          ///< The number in the name of the newest file, which orders them.
    bool droppingUnrated_ = false;  ///< So many wait that the oldest are given up.
    bool rating_ = false;           ///< The oldest is under way.
    Lifetime life_;
};

}  // namespace velmora::server
