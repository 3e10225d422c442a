#pragma once

#include <QGraphicsItem>
#include <QtPlugin>
#include <memory>
#include <optional>

#include "core/language_table.h"
#include "core/lifetime.h"
#include "games/api/module_services.h"
#include "games/api/table_state.h"

namespace velmora {

/// How a module is asked to start.
struct ModuleStart {
    bool online = false;
    bool server = false;  ///< This client creates the table.
    std::optional<int> variant;
    Language lng;
};

/// A game, as the shell drives it.
///
/// InitWindowPointer comes first. Server messages may arrive from then on; ticks and input only once the module has
/// answered with GameLoadComplete. After it is unloaded, nothing more is called.
class GameModule {
public:
    virtual ~GameModule() = default;

    /// The module's windows and callbacks are tied to this. The shell ends it when it unloads the module.
    Lifetime life;

    virtual TableState& table() = 0;

    /// The module's picture, in table coordinates. The module owns it; the shell places and scales it.
    virtual QGraphicsItem& display() = 0;

    // Starting
    /// Throws if the module does not play the variant that is asked for.
    virtual void InitWindowPointer(const ModuleStart& start) = 0;
    virtual void InitSP() = 0;             ///< Starts a game against the computer.
    virtual void Init() {}                 ///< A two-seat game, before its table is created or joined.
    virtual void InitOP(bool server) = 0;  ///< Starts at an online table.

    /// On the table host, after InitOP: the names, the starting seat, the deal and the rating requests, in the
    /// game's own order.
    virtual void sendFirstDeal() = 0;

    // The main loop
    virtual void Timer1() = 0;  ///< Once a frame, or seldom while the module lets the frames rest.
    virtual void Timer2() = 0;
    virtual void Timer3() = 0;
    virtual void Timer4() = 0;
    virtual void Timer7() = 0;  ///< Once a second: the move countdown.

    // The pointer, in table coordinates, while no window is open
    virtual void doubleOrSingleClick(QPointF point) = 0;
    virtual void OnRButtonDown(QPointF point) = 0;  ///< A press with the Ctrl key held.
    virtual void OnLButtonUp(QPointF point) = 0;
    virtual void OnMouseMove(QPointF point) = 0;

    /// The cursor for a pointer at `point`. Also opens and closes the popups of the players' name tags.
    virtual Cursor CheckCursor(QPointF point) = 0;

    // The server
    /// Reads the "$" message of this letter from the receive buffer. False if it has not all arrived.
    virtual bool ReceiveGame(const QString& letter) = 0;
    virtual void pausedBy(const QString& name) = 0;
    virtual void DrawChatMessage(Seat seat, const QString& text) = 0;
    virtual void SetPlayerRating(const QString& name, int rating) = 0;
    virtual void SetPlayerParameters(const QString& name, const PlayerProfile& profile) = 0;
    virtual void DrawRating(Seat seat) = 0;

    // The menu
    virtual void infoScoring() = 0;  ///< Shows the running score.
    virtual void setLanguage(Language lng) = 0;
    virtual void showRating(bool show) = 0;
    virtual void showPictures(bool show) = 0;
    virtual void setOpenCards(bool /*open*/) {}
    virtual void setAutomaticRelease(bool /*on*/) {}
    virtual void setAutomaticDice(bool /*on*/) {}

    // The options windows, once they have written the profile
    virtual void speedsChanged() = 0;
    virtual void playersNamesChanged() = 0;
    virtual void cardSetChanged() {}
    virtual void initsLoader() = 0;  ///< Registers the module's sounds; called again when the sound is switched on.
};

/// What a module file offers. The version in its id changes whenever anything in this folder does, incompatibly.
class GamePlugin {
public:
    virtual ~GamePlugin() = default;
    virtual std::unique_ptr<GameModule> createModule(const ModuleServices& services) = 0;
};

}  // namespace velmora

#define VELMORA_GAME_PLUGIN_IID "org.velmora.GamePlugin/2"
Q_DECLARE_INTERFACE(velmora::GamePlugin, VELMORA_GAME_PLUGIN_IID)
