#pragma once

#include "games/bridge/rules/deal.h"
#include "games/bridge/rules/match.h"
#include "games/bridge/rules/phase.h"
#include "games/cards/card_places.h"
#include "games/table/state_text.h"

namespace velmora::bridge {

// What is believed of a score that another client sends. No match comes near, and no sum of such rows overflows.
inline constexpr int kMostRows = 1000;
inline constexpr int kMostPoints = 99'999;
inline constexpr int kHighestLineCode = 1999;

/// The table as its host shows it to a new watcher, in the host's own numbering.
struct WatchState {
    /// The host's own is not told.
    PerPlayer<QString> Name;
    Phase Faza = Phase::Dealing;
    /// Nothing at a table that has not dealt yet, of which only the names are told.
    std::optional<Deal> deal;
    /// The host's own bidding window is open.
    bool hostCalls = false;
    CardPlaces places;
    /// The boards' texts are not told.
    Match match;

    void write(StateWriter& state) const;

    /// Nothing unless a table can look like that.
    static std::optional<WatchState> read(StateReader& state, Variant type);
};

}  // namespace velmora::bridge
