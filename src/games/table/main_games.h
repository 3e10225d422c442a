#pragma once

#include "core/log.h"
#include "games/api/game_module.h"
#include "games/table/asset_loader.h"
#include "games/table/pause_box.h"
#include "games/table/table_events.h"
#include "games/table/table_input.h"

namespace velmora {

/// The base of every game module. It answers the shell wherever the games are alike, and asks the game, through
/// TableGame, where they differ. docs/table-kit.md shows how to write a game on it.
///
/// Every way in catches its own failures, and is followed by a drawing of the table from its state.
class MainGames : public GameModule, protected TableGame {
public:
    TableState& table() final { return seats_; }
    QGraphicsItem& display() final { return view_.root(); }

    void InitWindowPointer(const ModuleStart& start) final;
    void InitSP() final;
    void InitOP(bool server) final;
    void sendFirstDeal() final;

    void Timer1() final;
    void Timer2() final;
    void Timer3() final;
    void Timer4() final;
    void Timer7() final;

    void doubleOrSingleClick(QPointF point) final;
    void OnRButtonDown(QPointF point) final;
    void OnLButtonUp(QPointF point) final;
    void OnMouseMove(QPointF point) final;
    Cursor CheckCursor(QPointF point) final;

    bool ReceiveGame(const QString& letter) final;
    void pausedBy(const QString& name) final;
    void DrawChatMessage(Seat seat, const QString& text) final;
    void SetPlayerRating(const QString& name, int rating) final;
    void SetPlayerParameters(const QString& name, const PlayerProfile& profile) final;
    void DrawRating(Seat seat) final;

    void setLanguage(Language lng) final;
    void showRating(bool show) final;
    void showPictures(bool show) final;
    void speedsChanged() final;
    void playersNamesChanged() final;
    void initsLoader() final;

    // The parts

    Seating& seats() { return seats_; }
    const Seating& seats() const { return seats_; }
    MoveCountdown& countdown() { return countdown_; }
    const MoveCountdown& countdown() const { return countdown_; }
    TableView& view() { return view_; }
    const SeatDecorations& decorations() const { return decorations_; }
    const PauseBox& pauseBox() const { return pauseBox_; }

protected:
    MainGames(const ModuleServices& services, TableSetup setup);

    const ModuleServices& services() const { return services_; }
    const TableContext& context() const { return context_; }
    Speeds& speeds() { return speeds_; }
    TableWire& wire() { return wire_; }
    TableDialogs& dialogs() { return dialogs_; }
    const LanguageTable& lng() const { return *dialogs_.lng; }
    QString text(const QString& key) const { return dialogs_.text(key); }

    /// Where the game declares its own "$" messages, in its constructor.
    protocol::MessageHandlers& messages() { return messages_; }

    /// `handler`, for a message that only a table host sends: a host itself ignores it.
    template <class Handler>
    auto fromHost(Handler handler) {
        return [this, handler = std::move(handler)](auto... fields) {
            if (!seats_.Server) handler(std::move(fields)...);
        };
    }

    // The picture

    /// Has the table drawn when the running call ends.
    void invalidate() { stale_ = true; }
    void StartEvents() final;
    /// Puts the game's name into the title bar.
    virtual void showGameTitle();

    // Time

    /// Starts a timer anew with the user's period, so that its next tick is a whole period away.
    void restartTimer(GameTimer timer);
    /// To be called at the user's move. If his time has run out, counts that and makes the move with `autoMove`, or
    /// takes him off the table; the answer is then true.
    bool playOnTimeout(const std::function<void()>& autoMove);

    // The match

    /// A deal begins on this client: tells the server, if it counts, and gives an advertisement its chance.
    void announceDeal(bool counted = true);
    /// A match begins: it has its own pause and its own start report, and its players may come back to their seats.
    void beginMatch();
    /// Online, once the deal's windows are done: the host seats the users who wait, the others report ready.
    void awaitNextDeal();
    /// Online: asks who all the players are.
    void requestRatings() { context_.requestRatings(); }
    /// Adds a finished match to the user's history of this game.
    void recordMatch(const QString& summary, bool won);
    /// Asks whether to play again. If not, the user leaves for the lobby or the game menu.
    void askNewGame(std::function<void()> onYes);

    /// A board game leaves the screen with its table.
    void closeTable() override;

    /// A way into the module, for a game's own overrides of GameModule.
    template <class Action>
    void enter(const char* place, Action&& action) {
        invalidate();
        services_.timers.wakeFrames();
        enterQuietly(place, std::forward<Action>(action));
    }

private:
    template <class Action>
    void enterQuietly(const char* place, Action&& action) {
        ++depth_;
        guarded(place, std::forward<Action>(action));
        if (--depth_ == 0 && stale_) settle();
    }

    void tick(const char* place, void (TableGame::*onTimer)());
    void countSecond();
    void settle();
    void readOfflineNames();
    bool started() const { return seats_.init_components; }

    const ModuleServices services_;
    const TableSetup setup_;
    Speeds speeds_;
    Seating seats_;
    MoveCountdown countdown_;
    TableWire wire_;
    TableDialogs dialogs_;
    const TableContext context_;

    protocol::MessageHandlers messages_{protocol::MessageHandlers::Family::Game};
    JoinRequests joinRequests_{context_};
    TableEvents events_{context_, joinRequests_, messages_};

    TableView view_{setup_};
    SeatDecorations decorations_{context_, view_};
    PauseBox pauseBox_{context_, view_.layer(TableLayer::Labels)};
    TableInput input_{context_, decorations_};
    AssetLoader loader_{services_, life, setup_.needsEveryPicture};

    int depth_ = 0;
    bool stale_ = false;
};

}  // namespace velmora
