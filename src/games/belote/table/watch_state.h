#pragma once

#include "games/belote/table/deal_state.h"
#include "games/cards/card_places.h"
#include "games/cards/match_table.h"

namespace velmora::belote {

/// The table as its host shows it to a new watcher, in the host's own numbering.
struct WatchState {
    /// The host's own comes last in the text, and may be missing.
    PerPlayer<QString> Name;
    Phase Faza = Phase::FirstDealing;
    /// Nothing at a table that has not dealt yet, of which only the names are told.
    std::optional<Deal> deal;
    CardPlaces places;
    MatchTable m_orez{2};

    void write(StateWriter& state) const;

    /// Nothing unless a table can look like that.
    static std::optional<WatchState> read(StateReader& state);
};

}  // namespace velmora::belote
