#pragma once

#include "shell/main_loop.h"
#include "windows/options/option_services.h"

namespace velmora {

/// Lets a saved option take effect at once.
class LiveOptions final : public OptionTarget {
public:
    LiveOptions(const CurrentGame& game, MainLoop& loop) : game_(game), loop_(loop) {}

    GameModule* currentGame() const override { return game_.module(); }
    /// Only a game that runs has a title here: while it loads, or once its table has closed, the statistics show
    /// every game's history.
    const GameTitle* currentTitle() const override { return game_.running() ? game_.title() : nullptr; }
    void restartGameTimers() override { loop_.restartGameTimers(); }
    void InvalidateStolove() override { game_.seatsChanged(); }

private:
    const CurrentGame& game_;
    MainLoop& loop_;
};

}  // namespace velmora
