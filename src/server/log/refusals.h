#pragma once

#include <QString>
#include <functional>
#include <map>
#include <utility>

#include "core/clock.h"

namespace velmora::server {

/// What the server turns away, on any port and by any transport, in the log: each in one line whose address comes
/// first, so that a tool can match it, e.g. "127.0.0.8 failed to log in as ann: wrong password". A flood from one
/// address is summed, not repeated: once a refusal of a kind is logged, those of that kind that follow from the same
/// address within `kPeriod` are counted, and the count is logged when it is over ("127.0.0.8 failed to log in 57 more
/// times in 5 s"), and so on for as long as they keep coming. A summed line begins as the lines of its kind do.
///
/// It lives on the server's loop and is called only there: a thread of handshakes or of files posts to that loop.
class Refusals {
public:
    using Log = std::function<void(const QString&)>;

    /// Each is summed apart, so that a flood of one kind hides none of another.
    enum class Kind {
        LogIn,  ///< a guess at a password turned away: a wrong one, a name that is not there, a lockout
        /// A login turned away for what is no guess, a version that is too old or accounts that do not answer: apart
        /// from the guesses, which a jail counts, since players behind one address may well come in a crowd.
        LogInTurnedAway,
        Registration,  ///< a registration turned away
        Crowd,         ///< a connection beyond those that an address may hold
        SentAway,      ///< a connection that never logged in, ended by the server
        GameTls,       ///< a connection to the game port that did not open
        WebTls,        ///< the same on the web port
        WebRequest,    ///< a request to the web port that is not HTTP, or not of the form that it takes
        Proxy,         ///< a trusted proxy's connection whose header is missing or malformed
        Busy,          ///< a player's request turned away while too many waited for the accounts
        /// A line that a client who is not logged in sent for the log: no refusal, but strangers come in crowds, and
        /// what they say is summed as what they are refused.
        Says,
    };

    static constexpr Millis kPeriod = 5s;

    Refusals(Clock& clock, Log log) : clock_(clock), log_(std::move(log)) {}

    /// Logs "ADDRESS WHAT", or counts it if one of its kind from the address was logged within the period.
    void refuse(const QString& address, Kind kind, const QString& what);

    /// Logs every count that its period has not yet logged, as the server stops.
    void sumUp();

private:
    using Key = std::pair<QString, Kind>;
    struct Repeats {
        int count = 0;
        Millis since;  ///< When the period began.
    };

    /// The period of `key` is over: its count is logged, and a new one begins, unless none came.
    void sum(const Key& key);
    void writeSum(const Key& key, const Repeats& repeats) const;
    void write(const QString& line) const;

    Clock& clock_;
    Log log_;
    std::map<Key, Repeats> repeats_;  ///< Since the last line of each address and kind, while its period lasts.
    Lifetime life_;
};

}  // namespace velmora::server
