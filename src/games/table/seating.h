#pragma once

#include "core/preferences.h"
#include "games/api/table_state.h"

namespace velmora {

/// Who sits at the table, who waits for a seat and who is ready, as this client knows it.
struct Seating : TableState {
    std::span<const Seat> all() const { return allSeats(Players); }
    std::span<const Seat> others() const { return otherSeats(Players); }

    /// A table for two speaks a shorter form of the protocol, in which the other seat needs no number and no name.
    bool forTwo() const { return Players == 2; }

    /// This client plays at an online table.
    bool seatedOnline() const { return OP && !watch; }

    /// This client shuffles, deals and plays the computer seats.
    bool deals() const { return !OP || Server; }

    /// The program makes this seat's moves, on this client.
    bool computerPlays(Seat seat) const { return deals() && seat != kOwnSeat && !POP[seat]; }

    /// This seat's moves arrive from the server.
    bool remote(Seat seat) const { return watch || (seat != kOwnSeat && !computerPlays(seat)); }

    /// Somebody else follows this client's moves.
    bool hasAudience() const;

    /// Another player is at the table, or waits for a seat, or somebody watches it now (`watched`). Only then does the
    /// countdown run.
    bool hasCompany(bool watched) const;

    /// No remote player holds up the next deal.
    bool IsReadyPlayers() const;

    /// The lowest client version at the table.
    int GetMinVersion() const;

    /// Gives a seat to another user, or to the computer, and forgets the profile of the one before.
    void rename(Seat seat, const QString& name);

    /// Takes what the server tells of the seat's user, and gives him a voice to match.
    void setProfile(Seat seat, const PlayerProfile& profile);

    /// Sets the play money of every seat of that name.
    void SetPlayerCash(const QString& name, double amount);

    bool HaveWatch = false;  ///< A watcher has asked this host for the table; it stays set.
    bool closed = false;     ///< The server has closed the table.

    PerSeat<bool> PG;               ///< The seat is ready for the next deal.
    PerSeat<QString> wait_opnames;  ///< The user who takes the seat when the deal ends.
    PerSeat<Voice> pls;             ///< Who speaks for the seat.
    PerSeat<PlayerProfile> profiles;
    PerSeat<double> cash;  ///< Play money, which a Poker table shows in place of the rating.
};

}  // namespace velmora
