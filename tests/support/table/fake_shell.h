#pragma once

#include <QStringList>
#include <map>

#include "games/api/game_module.h"

namespace velmora::test {

/// The shell as a module sees it. It drives the module by the clock, and notes all that the module asks of it.
class FakeShell final : public ModuleHost, public ServerLink, public GameTimers, public TableChat, public Screen {
public:
    FakeShell(Clock& clock, const ProfileStore& profile);

    /// Takes a module that is about to load.
    void adopt(GameModule& module);

    /// Text from the server, cut anywhere: "$" messages, and the pause "*|C|name|".
    void feed(const QString& text);

    bool loaded = false;
    QString loadFailure;
    /// How the module left, or was closed: the name of the call, such as "GoToLobby". Empty while it plays.
    QString ended;

    QStringList sent;  ///< Without the closing "|".
    /// Gets what is sent in place of `sent`, for a test that has a server.
    std::function<void(const QString& message)> onSend;
    QStringList serverLog;

    QStringList chatLines;
    bool chatBarShown = true;
    bool watchedNow = false;  ///< Somebody is on the chat bar's list of watchers.
    QString title;
    Cursor cursor = Cursor::Arrow;
    std::vector<Seat> ratingRequests;
    int advertisementChecks = 0;

    bool tournament = false;
    bool seatWindowOpen = false;
    QStringList droppedFromSeatWindow;

    void GameLoadComplete() override;
    void gameLoadFailed(const QString& reason) override;
    void GoToLobby() override { unload("GoToLobby"); }
    void AutoSitOut() override { unload("AutoSitOut"); }
    void OnNewGame() override { unload("OnNewGame"); }
    void unloadGame() override { unload("unloadGame"); }
    void rejoinAsPlayer(const QString& owner) override { unload("rejoinAsPlayer " + owner); }
    void tableClosed() override { stop("tableClosed"); }
    bool DisconnectPlayer(const QString& name) override;
    void GetPlayerRating(Seat seat) override { ratingRequests.push_back(seat); }
    void InvalidateStolove() override {}
    bool inTournament() const override { return tournament; }
    void openCardsEnded() override {}
    void checkAdvSettings() override { ++advertisementChecks; }

    void SendGame(const QString& message) override;
    void SendErrorToLog(const QString& text) override { serverLog << text; }
    protocol::ReceiveBuffer& received() override { return received_; }

    void SetTimer(GameTimer timer, Millis period) override;
    void KillTimer(GameTimer timer) override { timers_.at(timer).stop(); }
    /// The frames go on at their full pace, and a tick that finds something to do while they would rest fails the test.
    void restFrames() override { restAsked_ = true; }
    void wakeFrames() override { resting_ = false; }
    bool framesResting() const { return resting_; }

    void AddMessage(const QString& text) override { chatLines << text; }
    void ShowChatBar(bool show) override { chatBarShown = show; }
    qreal coveredHeight() const override { return 0; }
    bool watched() const override { return watchedNow; }

    void SetTitle(const QString& text) override { title = text; }
    void ChangeCursor(Cursor shown) override { cursor = shown; }

    /// Hears when the module is unloaded.
    std::function<void()> onUnload;

private:
    bool receiveOne();
    void frame();
    void stop(const QString& why);
    void unload(const QString& why);

    const ProfileStore& profile_;
    GameModule* module_ = nullptr;
    protocol::ReceiveBuffer received_;
    Timer frames_;
    bool restAsked_ = false;
    bool resting_ = false;
    Timer seconds_;
    std::map<GameTimer, Timer> timers_;
};

}  // namespace velmora::test
