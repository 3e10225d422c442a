#pragma once

#include "windows/start/start_window.h"

namespace velmora {

/// For a game without variants.
class OfflineGameBasic final : public StartWindow {
public:
    OfflineGameBasic(const UiContext& ui, const Language& language, const StartServices& services, const QString& game);
};

/// Belote, with the number of players.
class OfflineGameBelotWindow final : public StartWindow {
public:
    OfflineGameBelotWindow(const UiContext& ui, const Language& language, const StartServices& services,
                           const QString& game);

private:
    void remember(const Variant& chosen, bool online) override;
};

/// Rubber or duplicate Bridge.
class OfflineGameBridge final : public StartWindow {
public:
    OfflineGameBridge(const UiContext& ui, const Language& language, const StartServices& services,
                      const QString& game);

private:
    void remember(const Variant& chosen, bool online) override;
};

/// The four games of the Backgammon family.
class OfflineGameBackgammon final : public StartWindow {
public:
    OfflineGameBackgammon(const UiContext& ui, const Language& language, const StartServices& services,
                          const QString& game);
};

}  // namespace velmora
