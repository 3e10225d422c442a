#pragma once

#include "games/santase/rules/position.h"
#include "games/table/state_text.h"

namespace velmora::santase {

/// The table as its host tells it to a new watcher, at a moment when no card is in the air.
struct WatchState {
    PerPlayer<QString> Name;
    /// Nothing before the first deal.
    std::optional<Position> position;
    PerPlayer<int> m_orez;

    void write(StateWriter& state) const;
    /// Nothing if the state is not sound.
    static std::optional<WatchState> read(StateReader& state);
};

}  // namespace velmora::santase
