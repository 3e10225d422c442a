#pragma once

#include "games/api/module_services.h"
#include "games/table/move_countdown.h"
#include "games/table/seating.h"
#include "games/table/table_dialogs.h"
#include "games/table/table_game.h"
#include "games/table/table_setup.h"
#include "games/table/table_wire.h"

namespace velmora {

/// What the parts of a table share. MainGames owns it all.
struct TableContext {
    const TableSetup& setup;
    const ModuleServices& services;
    Seating& seats;
    MoveCountdown& countdown;
    TableWire& wire;
    TableDialogs& dialogs;
    TableGame& game;

    /// Whether the countdown runs: see Seating::hasCompany.
    bool inCompany() const { return seats.hasCompany(services.chat.watched()); }

    /// Puts a user or the computer on a seat, and asks who that is.
    void giveSeat(Seat seat, const QString& name) const {
        seats.rename(seat, name);
        services.host.GetPlayerRating(seat);
        services.host.InvalidateStolove();
    }

    void requestRatings() const {
        if (!seats.OP) return;
        for (const Seat seat : seats.all()) services.host.GetPlayerRating(seat);
    }
};

}  // namespace velmora
