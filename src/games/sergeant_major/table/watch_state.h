#pragma once

#include "games/cards/card_places.h"
#include "games/cards/match_table.h"
#include "games/sergeant_major/table/deal_state.h"

namespace velmora::sergeant_major {

/// The table as its host shows it to a new watcher, in the host's own numbering.
///
/// The draw requests and swaps that are under way are not in it. The server sends them after it, with their end marks,
/// so the state's word that these have arrived is not read.
struct WatchState {
    PerPlayer<QString> Name;
    /// Without a deal at a table that has not dealt yet.
    DealState now;
    /// The number of the deal on the table. It is not read either: the rows say it.
    int brgame = 0;
    CardPlaces places;
    MatchTable m_orez{kPlayers};

    void write(StateWriter& state) const;

    /// Nothing unless a table can look like that.
    static std::optional<WatchState> read(StateReader& state);
};

}  // namespace velmora::sergeant_major
