#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

#include "core/clock.h"

namespace velmora::test {

/// How a soak went.
struct SoakReport {
    int finished = 0;    ///< Matches played to their end.
    int stalls = 0;      ///< Tables that stopped moving, or never came to an end.
    int violations = 0;  ///< Broken invariants, and errors that a client logged.
    int fallbacks = 0;   ///< Moves that a computer player could not find by its own rules.
    int desyncs = 0;     ///< Facts on which two clients of one table disagreed.
    /// What went wrong, in words.
    QStringList findings;

    bool passed(int matches) const { return finished == matches && stalls + violations + fallbacks + desyncs == 0; }

    SoakReport& operator+=(const SoakReport& other);

    /// The five counts, on one line.
    QString json() const;
};

/// Who gave an account of a fact, and when.
struct Witness {
    const void* client = nullptr;
    Millis at{0};
};

/// Hears all the players of one table, and keeps its report.
class Referee {
public:
    void violation(const QString& what) { find(report.violations, "violation: " + what); }
    void stall(const QString& where) { find(report.stalls, "stall: " + where); }

    /// One client's account of a fact. Every client that speaks of it must give the same.
    void witness(const QString& fact, const QString& account, Witness by = {});

    /// A client that is cut off may lose what it sent last, and the table plays on without it: what only that client
    /// has told since `since` no longer holds.
    void withdraw(const void* client, Millis since);

    /// What a player or a watcher has before him.
    void sight(const QString& view, bool byWatcher, Millis now);

    /// At the end: finds what a watcher saw and no player did, though the players have had time to get there.
    void checkWatchers(Millis now);

    SoakReport report;

private:
    void find(int& count, const QString& finding);

    struct Told {
        QString account;
        Witness by;
        bool confirmed = false;  ///< By another client.
    };
    QHash<QString, Told> accounts_;
    QSet<QString> playersSights_;
    std::vector<std::pair<Millis, QString>> watchersSights_;
};

}  // namespace velmora::test
