#pragma once

#include <QStringList>

#include "games/ludo/rules/place.h"

/// The game's picture files. Colours count from 1.
namespace velmora::ludo {

/// The colour of a seat's pawns on a client whose own colour is `color_index`. It is the same on every client.
constexpr int colourOf(Seat seat, int color_index) {
    return (color_index + seat.number() - 2) % kPlayers + 1;
}

/// The board that has this colour in the user's corner.
QString boardFile(int colour);
QString pawnFile(int colour);
QString starFile();
/// A fresh die still waits for its move; a used one is dimmed.
QString dieFile(int value, bool fresh);

QStringList allPictureFiles();

}  // namespace velmora::ludo
