#pragma once

#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/lifetime.h"
#include "server/accounts/account_store.h"
#include "server/accounts/sql_account_database.h"

namespace velmora::server {

/// An account store whose database is asked on threads of its own, each with a connection of its own, so that the
/// loop waits for no statement: a slow or silent database delays only those who wait for its answers.
///
/// The first connection takes the logins, the logouts and the refreshes, in the order in which they come; the others,
/// if there are any, take the players' requests and the ratings, each from the one queue as it is free. The lobby's
/// counts and whether the database answers are as the last answer found them. A watchdog, a thread of its own, ends
/// the statements that have waited too long (`kLongestCall`), and at the stop those still under way at its bound. It
/// cannot end a connection's opening, whose socket the driver gives only once it is open: that is bounded only by
/// libpq's connect_timeout, tcp_user_timeout and keepalives, and, while the database works, by its own bounds, which
/// hold from the first statement on. A database that freezes while a connection opens holds that thread, and the
/// stop, for as long as it stays frozen.
class ThreadedAccountStore : public AccountStore {
public:
    /// The players' requests that may wait for the database at most, by default: some seconds of logins at the
    /// busiest.
    static constexpr int kMostWaiting = 500;

    /// As the store ends, the calls that wait may take this long yet; those that have not begun by then are given up,
    /// and a statement still under way then is ended as `kLongestCall` ends it.
    static constexpr std::chrono::milliseconds kTimeToFinish{5'000};
    /// A statement that begins once the time to finish is over, such as a connection's farewell or the next of a call
    /// under way, may take this long, a few round trips to a distant database, before it is ended.
    static constexpr std::chrono::milliseconds kGraceAfterFinish{1'000};
    /// How often the watchdog looks, once the time to finish is over, for a statement that began after it.
    static constexpr std::chrono::milliseconds kLookWhileEnding{100};

    /// A statement that has waited this long for its answer is ended from here: its connection is shut, so that it
    /// fails as a lost connection does. The database's own bounds (PostgreSQL's lock_timeout of 5 s and
    /// statement_timeout of 10 s) end a statement that it works on, each statement of a call in its turn, so a call of
    /// several may well run longer; this one ends those that it cannot, as a database frozen, or a host gone while the
    /// network still holds the connection up, leaves them.
    static constexpr std::chrono::milliseconds kLongestCall{15'000};

    ThreadedAccountStore(const ThreadedAccountStore&) = delete;
    ThreadedAccountStore& operator=(const ThreadedAccountStore&) = delete;

    /// Finishes what it can of the calls that wait, within `kTimeToFinish`, and logs how many it gave up.
    ~ThreadedAccountStore() override;

    void create(const Account& account, Answer<protocol::RegistrationAnswer> done) override;
    void find(const QString& name, Answer<Lookup> done) override;
    void setPasswordHash(const QString& name, const QByteArray& hash, Answer<bool> done) override;
    void updateRatings(const QString& match, const QString& game, const QStringList& names, RatingChange change,
                       Answer<std::optional<Ratings>> done) override;
    void loggedIn(const QString& name) override;
    void loggedOut(const QString& name) override;
    void refresh(Answer<QStringList> done) override;

    int count() const override { return seen_.count; }
    int onlineElsewhere() const override { return seen_.elsewhere; }
    bool answering() const override { return seen_.answering; }
    bool full() const override { return waiting_ >= mostWaiting_; }

    /// The calls made so far that are not yet answered, those that need no answer too.
    int unanswered() const { return unanswered_; }

protected:
    using Shared = SqlAccountDatabase::Shared;
    using Line = SqlAccountDatabase::Line;
    /// Makes a connection on `line`, on the thread that is to use it; the first is told so. Throws std::runtime_error
    /// if it cannot.
    using Open = std::function<std::unique_ptr<SqlAccountDatabase>(std::shared_ptr<Shared> shared,
                                                                   std::shared_ptr<Line> line, bool first)>;

    /// With no `post`, one connection, made on the caller's thread, answers each call before the call returns, and
    /// `more` and `longestCall` are not needed. Else there is a first connection and `more` others, each on its own
    /// thread. Throws std::runtime_error if a connection cannot be made.
    ThreadedAccountStore(const Open& open, int more, Post post, Log log, int mostWaiting,
                         std::chrono::milliseconds longestCall = kLongestCall,
                         std::chrono::milliseconds timeToFinish = kTimeToFinish);

private:
    class Queue;
    using Job = std::function<void(SqlAccountDatabase&)>;

    /// What the database's state was as an answer was given.
    struct Seen {
        bool answering = true;
        int count = 0;
        int elsewhere = 0;
    };
    enum class Kind { Request, Refresh, Other };

    static Seen seen(const Shared& shared);

    /// Runs `work` on a thread of `queue`, or at once in a store that answers at once, and hands what it gives to
    /// `done` on the loop.
    template <class Value>
    void ask(Queue* queue, Kind kind, std::function<Value(SqlAccountDatabase&)> work, Answer<Value> done);
    void tell(Queue* queue, std::function<void(SqlAccountDatabase&)> work);
    Queue* requestQueue() const;
    void heard(Kind kind, const Seen& seen);

    /// The database's lines, from whichever thread, are written on the loop.
    void say(const QString& line);
    void writeLines();

    /// Ends the statements that have waited too long, until the store ends.
    void watch();

    void stop();

    Post post_;
    Log log_;
    int mostWaiting_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<SqlAccountDatabase> here_;  ///< The one connection of a store that answers at once.
    std::unique_ptr<Queue> sessions_;
    std::unique_ptr<Queue> requests_;  ///< Empty where the first connection takes every call.
    std::vector<std::thread> threads_;
    std::vector<std::shared_ptr<Line>> connections_;  ///< One for each of the threads, which the watchdog watches.
    std::chrono::milliseconds longestCall_;
    std::chrono::milliseconds timeToFinish_;
    std::thread watchdog_;
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    std::optional<std::chrono::steady_clock::time_point> stopEnds_;  ///< Once the store ends.
    bool watched_ = false;                                           ///< Once its threads have ended.
    Seen seen_;
    int waiting_ = 0;  ///< Requests, from when they are made until they are answered.
    int unanswered_ = 0;
    bool refreshing_ = false;

    std::mutex linesMutex_;
    QStringList lines_;
    std::function<void()> writeLinesLater_;  ///< Made on the loop, and only run there.
    Lifetime life_;                          ///< Ends before the threads are joined, so that no late answer is run.
};

}  // namespace velmora::server
