/*
 * Answers questions about the pawns by going through places_, with nothing counted in advance, so
 * put() has no totals to keep up to date. FindPip() is the base for both the ranking and the test
 * for a finished seat.
 */
#include "games/ludo/rules/board.h"

#include <algorithm>
#include <functional>

#include "games/rules/places.h"

namespace velmora::ludo {

int Board::countOn(Seat seat, Place place) const {
    return static_cast<int>(std::ranges::count(places_[seat], place));
}

std::vector<SeatPawn> Board::pawnsOn(int square) const {
    std::vector<SeatPawn> found;
    for (Seat seat : allSeats(kPlayers)) {
        for (Pawn pawn : kPawns) {
            if (PPos(seat, pawn) == Place::track(square)) found.push_back({seat, pawn});
        }
    }
    return found;
}

PerPlayer<int> Board::FindPip() const {
    PerPlayer<int> pip;
    for (Seat seat : allSeats(kPlayers)) {
        for (Place place : places_[seat]) pip[seat] += pipsLeft(place, seat);
    }
    return pip;
}

int Board::GetPlayerPosition(Seat seat) const {
    // Fewer pips to go is better, hence std::less.
    return placeOf(seat, FindPip(), std::less{});
}

Board Board::seenFrom(Seat viewer) const {
    Board turned;
    for (Seat seat : allSeats(kPlayers)) {
        for (Pawn pawn : kPawns) {
            Place place = PPos(seat, pawn);
            // Only track squares are numbered alike for all seats and need turning. A place in the
            // yard, the lane or the finish goes with its seat, which is renumbered below.
            if (place.area == Area::Track) place.index = distance(place.index, viewer);
            turned.put(seat.seenFrom(viewer, kPlayers), pawn, place);
        }
    }
    return turned;
}

}  // namespace velmora::ludo
