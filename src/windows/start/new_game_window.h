#pragma once

#include "ui/window_basic.h"
#include "windows/start/start_services.h"

namespace velmora {

/// Every game that the game menu can list, in its order.
QStringList allMenuGames();

/// The game menu: a button for each game, for online play and for leaving.
class NewGameWindow final : public WindowBasic {
public:
    NewGameWindow(const UiContext& ui, const Language& language, const StartServices& services);

private:
    bool isPlayable(const QString& entry) const;
    void choose(const QString& entry);

    StartServices services_;
};

}  // namespace velmora
