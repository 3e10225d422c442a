#pragma once

#include "net/ping.h"
#include "shell/backdrop.h"
#include "shell/current_game.h"
#include "windows/api/game_starter.h"

namespace velmora {

/// Where the ping gauge's needle stands for a delay in milliseconds: from 0, the worst, to `full`.
int GetIndikatorVal(int delay, int full);

/// The small plate in the table's corner. Online it shows the room, the lock, the eye and the ping gauge, and lets
/// the table host work the lock and the eye.
class OptionBar {
public:
    OptionBar(const UiContext& ui, QPointF position, CurrentGame& game, ServerLink& server, const Ping& ping,
              const ProfileStore& profile, Web& web);

    void setRoom(const QString& name);
    bool inTournament() const { return room_ == kTournamentRoom; }

    /// Whether the table has a password.
    bool locked() const { return locked_; }
    void setLocked(bool locked);

    bool watchersAllowed() const { return watchersAllowed_; }
    void setWatchersAllowed(bool allowed);

    /// Moves the needle to the last measured delay.
    void DrawIndikator();

    // These take stage coordinates.
    void press(QPointF point);
    bool actsAt(QPointF point) const { return roomActsAt(point) || lockActsAt(point) || eyeActsAt(point); }

    /// What the gauge has to say to a pointer at `point`; empty if the pointer is elsewhere.
    QString tooltipAt(QPointF point) const;

private:
    void DrawGameOptions();
    bool roomActsAt(QPointF point) const;
    bool lockActsAt(QPointF point) const;
    bool eyeActsAt(QPointF point) const;
    void selTypeFunc();
    void closeGameFunc();
    void watchGameFunc();

    UiContext ui_;
    const CurrentGame& game_;
    ServerLink& server_;
    const Ping& ping_;
    const ProfileStore& profile_;
    Web& web_;

    QString room_;
    bool locked_ = false;
    bool watchersAllowed_ = false;

    PictureItem plate_;
    PictureItem needle_;
    PictureItem roomIcon_;
    PictureItem lockIcon_;
    PictureItem eyeIcon_;
};

}  // namespace velmora
