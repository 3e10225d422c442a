#pragma once

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "core/seat.h"

namespace velmora {

enum class Direction { Up, Down, Left, Right };

/// Where a seat's decorations stand, in table coordinates.
struct SeatLayout {
    QPointF NamePos;       ///< The top left corner of the name tag.
    QPointF PosNaddavane;  ///< The seat's bid label; its chat bubble points down at it.
    QPointF StrelkaPos;    ///< The turn arrow ends 6 units left of this.
    Direction arrow = Direction::Down;
};

struct PauseLayout {
    QRectF pause_rect{676, 484, 20, 20};  ///< The pause button.
    QPointF countdown{698, 484};          ///< The box, while it shows the user's seconds.
    QPointF notice{632, 484};             ///< The box, while it names who has paused.
};

/// When a user who is accepted for a computer seat takes it.
enum class Joining { AtNextDeal, AtOnce };

/// All that can be said of a game's table without code.
struct TableSetup {
    QString id;        ///< The game's id in the catalogue.
    QString titleKey;  ///< Its name in the title bar.
    QString logTag;    ///< Its name in the server's log.

    std::vector<SeatLayout> seats;  ///< One for each seat, the user's first.
    PauseLayout pause;

    /// The variants that the module plays, in a game that has them; it refuses to load for any other. Without a
    /// variant it plays its first.
    std::vector<int> variants;

    int moveSeconds = 30;
    /// What a request for a seat sets the countdown to, in move times; 0 leaves it alone.
    int joinRequestMoves = 1;
    Joining joining = Joining::AtNextDeal;
    /// The title bar names the game as soon as it is loaded, not only when it deals.
    bool titledAtLoad = false;
    /// A missing picture fails the load. Otherwise it is only logged, and left out of the table.
    bool needsEveryPicture = true;
    /// The host asks for the ratings before it sends the first deal, not after.
    bool ratingsFirst = false;
    /// A watcher's Ctrl press on a computer's name takes him to the table as a player.
    bool watcherMayAskForSeat = true;

    const SeatLayout& layoutOf(Seat seat) const { return seats.at(static_cast<std::size_t>(seat.number() - 1)); }
};

}  // namespace velmora
