#pragma once

#include "support/soak/piped_server.h"
#include "support/soak/simulation.h"

namespace velmora::test {

/// One table at the real server, with two or more people and a watcher, each on a real client.
///
/// With faults the streams are cut and delayed, and at random moments a player or the host leaves or is cut off, a
/// watcher comes or goes, a user takes over a computer seat, and a player lets his time run out.
class OnlineTable {
public:
    OnlineTable(const SoakGame& game, std::uint64_t seed, bool faults);
    ~OnlineTable();

    SoakReport play(int matches);

private:
    struct Guest {
        /// Whether the table is his to play at, rather than to wait or watch at.
        bool plays() const { return role && role != TableRole::Watch && participant->player; }
        Main& app() const { return participant->client->app; }

        QString name;
        Simulation::Participant* participant = nullptr;
        std::optional<TableRole> role;  ///< Nothing in the lobby.
        Seat place;
        Millis seatedAt{0};
        bool mayBeSentAway = false;
        /// Has left a seat, and the host may not have heard of it yet.
        bool mayStillBeShown = false;
    };

    // Coming and going
    void open();
    void logIn(Guest& guest);
    void enter(Guest& guest, TableRole role);
    void leave(Guest& guest);
    void noticeLeaving(Guest& guest);
    void lookAfter(Guest& guest);
    std::optional<Seat> placeOf(const Guest& guest) const;
    std::optional<Seat> seatShownByHost(const Guest& guest) const;

    // Trouble
    void makeTrouble();
    bool isLively() const;
    Guest* anyGuest(const std::function<bool(const Guest&)>& fits);
    bool isDispensable(const Guest& guest) const;
    const Guest* host() const;

    void waitUntil(const char* what, const std::function<bool()>& done);
    void serverLogged(const QString& line);

    const GameTitle& title_;
    bool faults_;
    bool watcherBackAtOnce_;
    Random random_;
    Simulation simulation_;
    PipedServer server_;
    std::vector<Guest> guests_;
    Millis nextTrouble_{0};
    Millis hostLeft_{-1h};
    QString formerHost_;
};

/// As soakOffline, at online tables.
SoakReport soakOnline(const SoakGame& game, int matches, std::uint64_t seed, bool faults);

}  // namespace velmora::test
