/*
 * Answers what the computer player asks about a single square, from the board that Situation
 * holds.
 */
#include "games/ludo/computer/situation.h"

#include <algorithm>

namespace velmora::ludo {

std::optional<Opponent> Situation::opponentOn(int square) const {
    const std::vector<SeatPawn> standing = board.pawnsOn(square);
    // Looking at the first pawn is enough, since the pawns on a square are of one seat.
    if (standing.empty() || standing.front().seat == seat) return std::nullopt;
    return Opponent{standing.front().seat, static_cast<int>(standing.size())};
}

bool Situation::isLiveStart(int square) const {
    // The seat's own start counts as well, while it has pawns in the yard.
    return std::ranges::any_of(allSeats(kPlayers), [&](Seat owner) {
        return startSquare(owner) == square && board.countOn(owner, Place::yard()) > 0;
    });
}

}  // namespace velmora::ludo
