#pragma once

#include <list>

#include "core/log.h"
#include "support/soak/soak_game.h"

namespace velmora::test {

/// One table: real clients with the game's real plugin, a test player at each, and one manual clock for them all.
///
/// Add the clients, bring each to the table, give it a player and play. One seed gives one course of events.
class Simulation {
public:
    /// One client at the table.
    struct Participant {
        Participant(ManualClock& clock, std::uint64_t seed) : device(clock, seed) {}

        Device device;
        std::optional<TestClient> client;
        std::unique_ptr<TablePlayer> player;

        /// Until then the player only looks on, as a user does who has been called away.
        Millis awayUntil{-1h};

        /// The table's matches that are not in his history, and his module's fallbacks as last seen.
        int matchesMissed = 0;
        int fallbacks = 0;
    };

    Simulation(SoakGame game, std::uint64_t seed) : game_(std::move(game)), random_(seed) {}

    ManualClock& clock() { return clock_; }
    const ManualClock& clock() const { return clock_; }
    Referee& referee() { return referee_; }

    /// Starts a client. `prepare` may first set its device up, such as to point it at a server.
    Participant& addClient(const std::function<void(Device&, Configuration&)>& prepare = {});

    /// Gives a client whose game is running its player. `place` is its seat as the table's first host counts.
    void sitDown(Participant& participant, Seat place = kOwnSeat);

    /// Takes its player away again, if it has one: for a client that has left the table.
    void standUp(Participant& participant);

    /// A client with a game against the computer, and its player.
    Participant& addOfflinePlayer();

    /// Takes a client off the table, as when its program ends.
    void remove(Participant& participant);

    /// Runs before each round of turns: the place to pump a connection, or to make trouble.
    std::function<void()> betweenTurns;

    /// Plays until that many matches are finished, the table stalls, or a player cannot go on.
    SoakReport play(int matches);

private:
    void playRound();
    void countMatches(const Participant& participant);
    /// Where the table stands, if it has stopped.
    std::optional<QString> stalledAt() const;

    SoakGame game_;
    Random random_;
    Referee referee_;
    TraceListener errors_{[this](const QString& line, bool isError) {
        if (isError) referee_.violation(line);
    }};
    ManualClock clock_;
    std::list<Participant> participants_;
    Millis matchBegan_{0};
};

/// Enough for the way from one match to the next to be played, and few enough to find a fault again at once.
inline constexpr int kMatchesAtATable = 5;

/// Runs a soak in parts of at most `each`; the first part has `seed`, and each next one the next number.
/// A finding names its part's seed, with which it shows again.
SoakReport soakInParts(int total, int each, std::uint64_t seed,
                       const std::function<SoakReport(int, std::uint64_t)>& part);

/// Plays that many matches against the computer.
SoakReport soakOffline(const SoakGame& game, int matches, std::uint64_t seed);

}  // namespace velmora::test
