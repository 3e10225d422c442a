#pragma once

#include <QStringList>

#include "games/api/cursor.h"
#include "games/table/state_text.h"

namespace velmora {

/// What the table waits for, as far as the countdown cares.
enum class Awaited {
    Nothing,      ///< Dealing, a card in flight, a trick on show.
    OwnMove,      ///< The user's card, tile or pawn: he sees his seconds, hears the warning and may pause.
    OwnDecision,  ///< Something else of his, such as a bid: he only sees his seconds.
    OthersMove,   ///< Another seat's card, tile or pawn: a pause of that player is shown.
};

enum class DealStage {
    InPlay,
    Over,          ///< None has begun yet, or its results are on show.
    AwaitingNext,  ///< Only the other players' readiness holds up the next one.
};

/// What the table kit asks of a game: all that differs between the six. MainGames calls these.
class TableGame {
public:
    virtual ~TableGame() = default;

    // Starting

    /// The pictures to load before the table starts. Throwing here fails the load.
    virtual QStringList pictures() { return {}; }
    /// Adds the game's own sounds; called again when the sound is switched on or the language changes.
    virtual void addSounds() {}
    /// The table starts, in any role. The seats are named by now on a client that deals.
    virtual void startTable() = 0;
    /// On the table host: sends the starting seat and the deal that startTable() made.
    virtual void sendDeal() = 0;

    // The ticks, once the table is built. The table is drawn after each of them but the first, whose changes must be
    // followed by invalidate(). A first tick that does not call it has changed nothing, and must find nothing to do
    // until the module is next entered, by the pointer, a message, a window or another tick: the frames rest till then.
    // Whatever it reads beyond the module's own state must be the window stack, which wakes them too.

    virtual void onTimer1() {}
    virtual void onTimer2() {}
    virtual void onTimer3() {}
    virtual void onTimer4() {}

    // The picture

    /// Makes the picture match the state. It changes nothing else, and is not called for a table on no stage.
    virtual void draw() = 0;
    /// What a seat's name tag shows behind the name.
    virtual QString nameSuffix(Seat /*seat*/) const { return {}; }

    // The pointer, once the table is built and never for a watcher

    virtual void OnLButtonDown(QPointF point) = 0;
    /// The second of two quick presses, which is not also a single one.
    virtual void OnLButtonDblClk(QPointF /*point*/) {}
    virtual void onCtrlPress(QPointF /*point*/) {}
    virtual void onRelease(QPointF /*point*/) {}
    /// What this changes must be followed by invalidate().
    virtual void onMove(QPointF /*point*/) {}
    virtual Cursor cursorAt(QPointF point) const = 0;

    // The countdown

    virtual Awaited awaited() const = 0;
    /// Whether a press on the pause button acts.
    virtual bool mayPause() const { return awaited() == Awaited::OwnMove; }
    /// Whether the warning sounds when five seconds are left.
    virtual bool warnsOfTime() const { return mayPause(); }
    /// Whether this second does not count.
    virtual bool countdownHeld() const { return false; }
    /// Every second for which the countdown stands at 0: the moment to close a window that waits for the user.
    virtual void timeIsUp() {}

    // Other users

    virtual DealStage stage() const = 0;
    /// Whether a seat that the server calls not ready counts as ready all the same.
    virtual bool presumesReadiness() const { return stage() == DealStage::AwaitingNext; }
    virtual void becameHost() {}
    /// On the host: a user was accepted, and waits for the next deal.
    virtual void joinerAccepted(Seat /*seat*/) {}
    /// On a user who asked for a seat: he was accepted, and the host will send him the whole match when he takes it.
    /// What a host who left before that had begun to send him is to be forgotten.
    virtual void seatPromised() {}
    /// On the host: a user takes this seat now. Sends him what he must know of the match.
    virtual void SendResult(Seat seat) = 0;

    /// Whether a watch state would tell the whole truth now. Watchers wait until it does.
    virtual bool settled() const { return true; }
    /// Also asked of a host that has not started the table yet.
    virtual void writeWatchState(StateWriter& state) const = 0;
    /// Takes the table from a state. False, with nothing changed, if the state is not sound.
    virtual bool readWatchState(StateReader& state) = 0;

    /// The same for a game that is joined at once, as the user at `seat` sees the table.
    virtual void writeJoinState(Seat /*seat*/, StateWriter& /*state*/) const {}
    virtual bool readJoinState(StateReader& /*state*/) { return false; }

    /// Builds the decorations, and lets the ticks and the pointer act from now on. MainGames provides it.
    virtual void StartEvents() = 0;
    /// The server has closed the table. MainGames provides it.
    virtual void closeTable() = 0;
};

}  // namespace velmora
