/*
 * Draws the table from picture items that are created once and afterwards moved, shown, hidden or
 * given another picture. DrawPionki places the pawns from the board, ChangeDice follows the turn,
 * and DrawArrow spreads the targets over a fixed set of stars. Board and pawn pictures are kept
 * until the colour changes, while pawn positions are worked out anew on each call.
 */
#include "games/ludo/view/board_picture.h"

#include "games/ludo/rules/pawn_points.h"
#include "games/ludo/view/pictures.h"

namespace velmora::ludo {
namespace {

void centreOn(PictureItem& item, QPointF centre) {
    item.setPos(centre - item.boundingRect().center());
}

}  // namespace

BoardPicture::BoardPicture(Assets& assets, TableView& view)
    : board_(assets, {}, &view.layer(TableLayer::Board)),
      die_(assets, {}, &view.layer(TableLayer::Labels)),
      inHand_(assets, {}, &view.layer(TableLayer::Dragged)) {
    board_.setPos(kBoardRect.topLeft());
    for (auto& ofSeat : pawns_) {
        for (auto& pawn : ofSeat)
            pawn = std::make_unique<PictureItem>(assets, QString(), &view.layer(TableLayer::Pieces));
    }
    // Over the pawns, since the target is often one of them.
    for (auto& star : stars_) star = std::make_unique<PictureItem>(assets, QString(), &view.layer(TableLayer::Labels));
}

void BoardPicture::DrawPionki(const Board& board, int color_index, const std::optional<Drag>& drag) {
    // drawnColour_ starts empty, which equals no colour, so the first call always paints. This
    // comes before the centring below, which uses each item's bounding rectangle.
    if (std::exchange(drawnColour_, color_index) != color_index) paintIn(color_index);

    for (const Seat seat : allSeats(kPlayers)) {
        for (const Pawn pawn : kPawns) {
            PictureItem& figure = *pawns_[seat].at(number(pawn) - 1);
            centreOn(figure, onTable(ppoint(board, seat, pawn)));
            // inHand_ stands in for the dragged pawn, so its own figure is hidden; other seats'
            // pawns of that number stay visible.
            figure.setVisible(!drag || seat != kOwnSeat || pawn != drag->pawn);
        }
    }
    inHand_.setVisible(drag.has_value());
    if (drag) centreOn(inHand_, drag->at);
}

void BoardPicture::paintIn(int color_index) {
    board_.setPicture(boardFile(color_index));
    inHand_.setPicture(pawnFile(color_index));
    for (const Seat seat : allSeats(kPlayers)) {
        for (const auto& figure : pawns_[seat]) figure->setPicture(pawnFile(colourOf(seat, color_index)));
    }
}

void BoardPicture::ChangeDice(const std::optional<Turn>& turn) {
    die_.setVisible(turn.has_value());
    if (!turn) return;
    die_.setPicture(dieFile(turn->dice1, turn->zar));
    centreOn(die_, onTable(dice_point[turn->KoiENaRed]));
}

void BoardPicture::DrawArrow(const std::vector<DropTarget>& targets) {
    // One star per finish slot is as many as dropTargets can return. An empty list hides them all.
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        stars_[i]->setVisible(i < targets.size());
        if (i >= targets.size()) continue;
        stars_[i]->setPicture(starFile());
        centreOn(*stars_[i], targets[i].centre);
    }
}

std::vector<QPointF> BoardPicture::stars() const {
    std::vector<QPointF> centres;
    for (const auto& star : stars_) {
        // Reverses centreOn, which stored the centre less the rectangle's own middle.
        if (star->isVisible()) centres.push_back(star->pos() + star->boundingRect().center());
    }
    return centres;
}

}  // namespace velmora::ludo
