/*
 * Turns rule points into table coordinates and tells what a press, a drag or a drop hits there.
 * Pawns are measured from where they are drawn, and each hit test has its own shape and reach.
 * dropTargets asks the game where the waiting throw leads.
 */
#include "games/ludo/view/layout.h"

#include <algorithm>

#include "games/ludo/rules/pawn_points.h"

namespace velmora::ludo {
namespace {

constexpr qreal kPawnRadius = 11;
constexpr qreal kPressReachSquared = 260;

qreal squaredLength(QPointF step) {
    return QPointF::dotProduct(step, step);
}

qreal longerSide(QPointF step) {
    return std::max(std::abs(step.x()), std::abs(step.y()));
}

}  // namespace

std::vector<SeatLayout> seatLayouts() {
    std::vector<SeatLayout> layouts;
    for (const Seat seat : allSeats(kPlayers)) {
        layouts.push_back({.NamePos = onTable(NamePos[seat]), .PosNaddavane = onTable(PosNaddavane[seat])});
    }
    return layouts;
}

QPointF ownPawnPoint(const Board& board, Pawn pawn) {
    return onTable(ppoint(board, kOwnSeat, pawn));
}

std::vector<Pawn> pawnsPressedAt(const Board& board, QPointF point) {
    std::vector<Pawn> reached;
    std::ranges::copy_if(kPawns, std::back_inserter(reached), [&](Pawn pawn) {
        // A circle of radius about 16: an offset of 12 and 10 gives 244 and counts, 12 and 11
        // gives 265 and does not.
        return squaredLength(point - ownPawnPoint(board, pawn)) <= kPressReachSquared;
    });
    return reached;
}

bool isOverPawn(const Board& board, Pawn pawn, QPointF point) {
    // A square without its edge: an offset of 10 and 10 is inside, though the circle of
    // DropTarget::takes refuses it, 200 against 121.
    return longerSide(point - ownPawnPoint(board, pawn)) < kPawnRadius;
}

qreal distanceFromOwnDie(QPointF point) {
    return longerSide(point - onTable(dice_point[kOwnSeat]));
}

bool DropTarget::takes(QPointF point) const {
    return squaredLength(point - centre) <= kPawnRadius * kPawnRadius;
}

std::vector<DropTarget> dropTargets(const Game& game, Pawn pawn) {
    const auto centreOf = [pawn](Place place) { return onTable(pointOf(place, kOwnSeat, pawn)); };
    const std::optional<Place> target = game.target(kOwnSeat, pawn);
    if (!target) return {};
    if (target->area != Area::Finish) return {{centreOf(*target)}};

    std::vector<DropTarget> free;
    for (const FinishSlot slot : kFinishSlots) {
        // Only finish targets carry a slot. With every slot taken the list is empty.
        if (!game.board().FinPlace(kOwnSeat, slot)) free.push_back({centreOf(Place::finish(slot)), slot});
    }
    return free;
}

}  // namespace velmora::ludo
