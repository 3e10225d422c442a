#pragma once

#include <array>
#include <optional>
#include <vector>

#include "games/ludo/rules/place.h"

namespace velmora::ludo {

struct SeatPawn {
    Seat seat;
    Pawn pawn;

    bool operator==(const SeatPawn&) const = default;
};

/// Where the sixteen pawns stand; at first all in their yards.
class Board {
public:
    /// The place of a pawn.
    Place PPos(Seat seat, Pawn pawn) const { return places_[seat].at(number(pawn) - 1); }
    void put(Seat seat, Pawn pawn, Place place) { places_[seat].at(number(pawn) - 1) = place; }

    /// The number of the seat's pawns on that place.
    int countOn(Seat seat, Place place) const;
    /// The pawns of all seats on a track square. In a game they are of one seat, since every landing captures.
    std::vector<SeatPawn> pawnsOn(int square) const;

    /// Whether a pawn of the seat stands in that finish slot.
    bool FinPlace(Seat seat, FinishSlot slot) const { return countOn(seat, Place::finish(slot)) > 0; }
    /// Whether the seat has all four pawns in the finish.
    bool IsFinnished(Seat seat) const { return FindPip()[seat] == 0; }

    /// The pips that each seat has still to go.
    PerPlayer<int> FindPip() const;
    /// The seat's place by pips, from 1.
    int GetPlayerPosition(Seat seat) const;

    /// The board as the client at `viewer` numbers seats and squares.
    Board seenFrom(Seat viewer) const;

    bool operator==(const Board&) const = default;

private:
    PerPlayer<std::array<Place, kPawns.size()>> places_;
};

}  // namespace velmora::ludo
