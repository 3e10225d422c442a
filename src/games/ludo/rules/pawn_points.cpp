/*
 * Turns a pawn's place into table coordinates and fans out pawns that share one. Pawn numbers set
 * the order in both ppoint and topOfStack, so the top pawn is also the one shifted furthest.
 */
#include "games/ludo/rules/pawn_points.h"

#include <algorithm>

namespace velmora::ludo {
namespace {

constexpr int kStackOffset = 2;

}  // namespace

Point pointOf(Place place, Seat seat, Pawn pawn) {
    // Pawns, lane steps and finish slots count from 1, track squares from 0.
    if (place.area == Area::Yard) return pplaceb[seat].at(number(pawn) - 1);
    return place.area == Area::Track ? pplace.at(place.index) : pplacef[seat].at(place.index - 1);
}

Point ppoint(const Board& board, Seat seat, Pawn pawn) {
    const Place place = board.PPos(seat, pawn);
    const Point centre = pointOf(place, seat, pawn);
    if (place == Place::yard() || place == Place::finish(FinishSlot::First)) return centre;
    const auto beneath =
        std::ranges::count_if(kPawns, [&](Pawn other) { return other < pawn && board.PPos(seat, other) == place; });
    // With pawns 1, 2 and 3 on square 0, pawn 3 has two beneath it and moves from (614, 301) to
    // (610, 297).
    const int offset = kStackOffset * static_cast<int>(beneath);
    return {centre.x - offset, centre.y - offset};
}

Pawn topOfStack(const Board& board, Seat seat, Pawn pawn) {
    const Place place = board.PPos(seat, pawn);
    Pawn top = pawn;
    for (Pawn other : kPawns) {
        if (place != Place::yard() && board.PPos(seat, other) == place) top = other;
    }
    return top;
}

}  // namespace velmora::ludo
