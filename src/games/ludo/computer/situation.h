#pragma once

#include <optional>

#include "games/ludo/rules/board.h"

namespace velmora::ludo {

/// Another seat's pawns on one square.
struct Opponent {
    Seat seat;
    int pawns = 0;
};

/// The board as one seat weighs it.
struct Situation {
    Situation(const Board& board, Seat seat) : board(board), seat(seat), pip(board.FindPip()) {}

    std::optional<Opponent> opponentOn(int square) const;
    bool hasOwnPawnOn(int square) const { return board.countOn(seat, Place::track(square)) > 0; }

    /// The track squares that a pawn there has still to travel.
    int wayLeft(int square) const { return kTrackLength - distance(square, seat); }

    /// Whether a pawn may come out of its yard onto the square.
    bool isLiveStart(int square) const;

    /// Whether that seat is nearly home, and yet far behind this one.
    bool isRacing(Seat other) const { return pip[other] < 40 && pip[other] - pip[seat] > 30; }

    Board board;
    Seat seat;
    /// The pips that each seat has still to go.
    PerPlayer<int> pip;
};

}  // namespace velmora::ludo
