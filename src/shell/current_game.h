#pragma once

#include "core/game_catalogue.h"
#include "core/signal.h"
#include "games/api/game_module.h"

namespace velmora {

/// The module that is loaded, as the rest of the shell sees it. Only the GameHost changes it.
class CurrentGame {
public:
    enum class State {
        None,
        Loading,  ///< The module exists and hears the server, but has not reported yet.
        Running,  ///< It also gets ticks and input.
        Closed,   ///< Its table is over; it stays on screen and still hears the server.
    };

    /// The module in whatever state, or null.
    GameModule* module() const { return module_; }

    /// The module's table, or null.
    const TableState* table() const { return module_ ? &module_->table() : nullptr; }

    /// The module if it is running, or null.
    GameModule* running() const { return state_ == State::Running ? module_ : nullptr; }

    /// The catalogue row of the running game, or null.
    const GameInfo* info() const { return running() ? &info_ : nullptr; }

    /// The title that the module is playing, in whatever state; null if it has none.
    const GameTitle* title() const { return module_ ? findTitle(info_.id, module_->table().type) : nullptr; }

    bool IsGameOnline() const { return module_ && module_->table().OP; }
    bool IsGameOnlineServer() const { return IsGameOnline() && module_->table().Server; }
    bool isWatching() const { return module_ && module_->table().watch; }

    Signal<> loaded;   ///< The module exists.
    Signal<> started;  ///< It has reported, and its table is started.
    Signal<> seatsChanged;
    Signal<> dealStarted;
    Signal<> openCardsEnded;
    Signal<> closed;
    Signal<> unloaded;

private:
    friend class GameHost;

    GameModule* module_ = nullptr;
    GameInfo info_;
    State state_ = State::None;
};

}  // namespace velmora
