/*
 * Defines the start windows of the single games: which variants each offers, which one is selected
 * at first and what is remembered. Each constructor reads the stored choice and passes it as a
 * title to addVariants; the remember overrides write it back when a game is started. Backgammon
 * has no override and relies on the title that StartWindow stores for online play.
 */
#include "windows/start/start_windows.h"

namespace velmora {
namespace {

const QString kBelotePlayers = "belot_players";
const QString kBridgeVariant = "sel_bridge";

// The variants and the stored choice both get their titles here, so that addVariants can match
// them exactly.
QString beloteTitle(int players) {
    return QString("Belote %1 Players").arg(players);
}

}  // namespace

OfflineGameBasic::OfflineGameBasic(const UiContext& ui, const Language& language, const StartServices& services,
                                   const QString& game)
    : StartWindow(ui, language, services, game, {200, 150}, 20) {
    // The online button ends at 70 + 30 = 100, which leaves a gap of 10.
    addExit(110);
}

OfflineGameBelotWindow::OfflineGameBelotWindow(const UiContext& ui, const Language& language,
                                               const StartServices& services, const QString& game)
    : StartWindow(ui, language, services, game, {185, 220}, 10) {
    std::vector<Variant> variants;
    for (const int players : {2, 3, 4}) {
        const QString title = beloteTitle(players);
        // A variant that is not ready is still listed, but its button is disabled.
        variants.push_back({QString::number(players), players, title, isGameReady(title, services.build.test)});
    }
    const int stored = services.profile.GetProfileInt(kBelotePlayers, 4);
    addVariants("Number of Players", 60, Qt::Horizontal, variants,
                beloteTitle(stored == 2 || stored == 3 ? stored : 4));
}

void OfflineGameBelotWindow::remember(const Variant& chosen, bool /*online*/) {
    // The number is kept for local and online play alike. value() would throw on an empty
    // optional, but each variant above has a number.
    services().profile.WriteProfileInt(kBelotePlayers, chosen.number.value());
}

OfflineGameBridge::OfflineGameBridge(const UiContext& ui, const Language& language, const StartServices& services,
                                     const QString& game)
    : StartWindow(ui, language, services, game, {200, 220}, 20) {
    // With no matching title stored, Rubber is selected.
    addVariants("Type of game", 60, Qt::Vertical,
                {{"Rubber", 1, "Bridge Rubber"}, {"Duplicate Bridge", 2, "Duplicate Bridge"}},
                services.profile.GetProfileString(kBridgeVariant));
}

void OfflineGameBridge::remember(const Variant& chosen, bool online) {
    // An online choice leaves this key alone, so the next window shows the last local one.
    if (!online) services().profile.WriteProfileString(kBridgeVariant, chosen.title);
}

OfflineGameBackgammon::OfflineGameBackgammon(const UiContext& ui, const Language& language,
                                             const StartServices& services, const QString& game)
    : StartWindow(ui, language, services, game, {200, 260}, 20) {
    // The key is shared with other games: if it holds "Duplicate Bridge", nothing matches and the
    // classic game is selected. Its number 0 is a real value, unlike the empty optional of a game
    // without variants.
    addVariants("Number of Players", 95, Qt::Vertical,
                {{"Backgammon - Classic", 0, "Backgammon"},
                 {"Backgammon - Tapa", 1, "Backgammon - Tapa"},
                 {"Backgammon - Gulbara", 2, "Backgammon - Gulbara"},
                 {"Backgammon 3 in 1", 3, "Backgammon 3 in 1"}},
                services.profile.GetProfileString(kLastPlayedGame));
}

}  // namespace velmora
