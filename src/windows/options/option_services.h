#pragma once

#include "core/game_catalogue.h"
#include "games/api/game_module.h"
#include "platform/hosting_page.h"
#include "ui/ui_context.h"

namespace velmora {

/// The running program, as far as a saved option reaches into it. A game can end while a window is open, so the
/// windows ask for it only at the moment when they need it.
class OptionTarget {
public:
    virtual ~OptionTarget() = default;

    /// These are null when no game is loaded.
    virtual GameModule* currentGame() const = 0;
    virtual const GameTitle* currentTitle() const = 0;

    virtual void restartGameTimers() = 0;
    virtual void InvalidateStolove() = 0;
};

/// What the options windows act on.
struct OptionServices {
    OptionTarget& target;
    ProfileStore& profile;
    Sounds& sounds;
    HostingPage& hostingPage;
    const Affiliate& affiliate;
};

/// Makes the options windows and the statistics known by their ids.
void registerOptionWindows(const UiContext& ui, const OptionServices& services);

}  // namespace velmora
