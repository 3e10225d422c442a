#include <algorithm>

#include "games/ludo/rules/pawn_points.h"
#include "games/ludo/table/nssc.h"
#include "games/ludo/view/pictures.h"

namespace velmora::ludo {
namespace {

/// The rim of the stage into which a pawn cannot be dragged.
constexpr QMarginsF kStageRim{10, 10, 10, 53};

}  // namespace

void NSSC::OnLButtonDown(QPointF point) {
    pointer_ = point;
    if (userThrows()) return pressDie(point);
    if (userMoves() && !drag_) pressPawn(point);
}

void NSSC::pressDie(QPointF point) {
    if (distanceFromOwnDie(point) >= halfDie()) return;
    countdown().movedByHand();
    throwHere();
    services().screen.ChangeCursor(Cursor::Arrow);
}

void NSSC::pressPawn(QPointF point) {
    const std::vector<Pawn> pressed = pawnsPressedAt(game_.board(), point);
    if (pressed.empty() || !game_.CanPlayPionka(kOwnSeat, pressed.front())) return;
    // A finger would hide the pawn that it drags.
    if (services().build.isAndroid()) return OnLButtonDblClk(point);

    countdown().movedByHand();
    const Pawn top = topOfStack(game_.board(), kOwnSeat, pressed.front());
    drag_ = Drag{top, ownPawnPoint(game_.board(), top)};
}

void NSSC::OnLButtonDblClk(QPointF point) {
    if (!userMoves() || drag_) return;
    for (const Pawn pawn : pawnsPressedAt(game_.board(), point)) {
        if (ChangePlaces(pawn, kOwnSeat)) return countdown().movedByHand();
    }
}

void NSSC::onMove(QPointF point) {
    pointer_ = point;
    if (!drag_) return;
    drag_->at = point;
    endDragOutsidePlayArea();
    invalidate();
}

/// A pawn that is let go anywhere but on its target goes back.
void NSSC::onRelease(QPointF point) {
    pointer_ = point;
    const std::optional<Drag> drag = std::exchange(drag_, std::nullopt);
    if (!drag) return;

    const std::vector<DropTarget> targets = dropTargets(game_, drag->pawn);
    const auto hit = std::ranges::find_if(targets, [&](const DropTarget& target) { return target.takes(point); });
    if (hit != targets.end()) ChangePlaces(drag->pawn, kOwnSeat, hit->slot);
}

void NSSC::endDragOutsidePlayArea() {
    if (!drag_) return;
    QRectF onStage = services().ui.stage.rect() - kStageRim;
    onStage.setHeight(onStage.height() - services().chat.coveredHeight());
    // However low the stage and however high the chat bar, every square can be reached.
    if (kBoardRect.contains(pointer_) || onStage.contains(view().root().mapToScene(pointer_))) return;

    drag_.reset();
    services().screen.ChangeCursor(Cursor::Null);
}

Cursor NSSC::cursorAt(QPointF point) const {
    if (drag_) return Cursor::Grab;
    if (userThrows()) return distanceFromOwnDie(point) <= halfDie() ? Cursor::Hand : Cursor::Arrow;

    const auto movesFromHere = [&](Pawn pawn) {
        return game_.CanPlayPionka(kOwnSeat, pawn) && isOverPawn(game_.board(), pawn, point);
    };
    return std::ranges::any_of(kPawns, movesFromHere) ? Cursor::Hand : Cursor::Arrow;
}

/// The die may have come to lie under a pointer that rests.
void NSSC::offerDie() {
    if (seats().watch || !services().ui.windows.stack().empty()) return;
    if (userThrows() && cursorAt(pointer_) == Cursor::Hand) services().screen.ChangeCursor(Cursor::Hand);
}

qreal NSSC::halfDie() const {
    return services().ui.assets.size(dieFile(kDieFaces, false)).width() / 2.0;
}

}  // namespace velmora::ludo
