/*
 * Draws the whole table from a Sight. The furniture is created once, in the constructor, and each
 * redraw only shows, hides, moves or relabels it. The tiles are worked out afresh by placeTiles
 * and handed to the tile layer, while points and captions go to the view's labels under fixed
 * keys.
 */
#include "games/okey/view/table_picture.h"

#include "games/okey/view/layout.h"
#include "games/okey/view/pictures.h"
#include "games/okey/view/placed_tiles.h"

namespace velmora::okey {
namespace {

/// Large enough to show around the tile that is held over it.
constexpr qreal kHighlightScale = 1.36;

}  // namespace

// The finish table and the highlight are made by add() within the initialiser list, so the members
// that add() uses must be declared before them.
TablePicture::TablePicture(const UiContext& ui, TableView& view)
    : assets_(ui.assets),
      view_(view),
      finishTable_(add(picture::kBoard, kFinishTable)),
      userEmptyBlock_(add(picture::kEmptyPlace, {})),
      tiles_(ui.assets, ui.clock, view) {
    add(picture::kBoard, kOwnBoard);
    for (const Seat seat : otherSeats(kPlayers)) {
        closedRacks_[seat] = &add(picture::closedRack(seat), closedRack(seat).topLeft());
    }
    for (const Seat seat : allSeats(kPlayers)) add(picture::kEmptyPlace, Talon1Re(seat));
    for (int stack = 0; stack < kStacks; ++stack) {
        stackLabels_.at(stack) = &add({}, stackLabelPlace(stack));
        stackFrames_.at(stack) = &add(picture::kEmptyPlace, Talon2Re(stack, 0));
    }
    // Raised above its siblings, because the rack's board was added after it and would otherwise
    // cover it.
    userEmptyBlock_.setZValue(1);
    // Scaling about the centre of a tile, (15, 21), lets the highlight grow evenly: a picture of
    // 30 by 42 becomes about 41 by 57 and sticks out on every side.
    userEmptyBlock_.setTransformOriginPoint(centreOfTile({}));
    userEmptyBlock_.setScale(kHighlightScale);
    // Nothing shows while the module loads, or waits for its first deal.
    view_.layer(TableLayer::Board).hide();
}

PictureItem& TablePicture::add(const QString& path, QPointF place) {
    // Callers keep the returned reference, so the container must not move its items as it grows.
    PictureItem& item = furniture_.emplace_back(assets_, path, &view_.layer(TableLayer::Board));
    item.setPos(place);
    return item;
}

void TablePicture::newDeal() {
    tiles_.gather(kFinishPlace);
}

void TablePicture::ReDrawView(const Sight& sight, const LanguageTable& lng) {
    const bool ended = sight.deal && sight.deal->ending();
    drawFurniture(sight);
    tiles_.show(placeTiles(sight));
    view_.DrawStrelka(sight.deal ? std::optional(sight.deal->KoiENaRed()) : std::nullopt);
    DrawOkeyPoints(sight);
    drawCaption("Closing Tile", sight.laidOpen ? std::optional(kFinishPlace) : std::nullopt, lng);
    drawCaption("Open Tile", ended ? std::optional(kIndicatorAtEnd) : std::nullopt, lng);
}

void TablePicture::drawFurniture(const Sight& sight) {
    view_.layer(TableLayer::Board).show();
    finishTable_.setVisible(sight.laidOpen.has_value());
    for (const Seat seat : otherSeats(kPlayers)) {
        // The finisher's closed rack goes, since his hand now lies on the finish table.
        closedRacks_[seat]->setVisible(!sight.laidOpen || sight.laidOpen->FPlayer != seat);
    }

    const bool inPlay = sight.deal && !sight.deal->ending();
    for (int stack = 0; stack < kStacks; ++stack) {
        // With 3 spent labels, stacks 0 to 2 show the empty label and the rest the full one. The
        // count comes from the sight, not from the tiles left in the deal.
        stackLabels_.at(stack)->setPicture(picture::stackLabel(stack, stack >= sight.spentLabels));
        stackLabels_.at(stack)->setVisible(inPlay);
        stackFrames_.at(stack)->setVisible(inPlay);
    }

    userEmptyBlock_.setVisible(sight.PosToIn.has_value());
    if (sight.PosToIn) userEmptyBlock_.setPos(BoardRect(*sight.PosToIn));
}

void TablePicture::DrawOkeyPoints(const Sight& sight) {
    for (const Seat seat : allSeats(kPlayers)) {
        const QString points = sight.deal ? '(' + QString::number(sight.Points[seat]) + ')' : QString();
        view_.labels().DrawBorderText(points, pointsPlace(seat), "Points" + QString::number(seat.number()));
    }
}

/// Names the tile at that place, in a label centred under it.
void TablePicture::drawCaption(const QString& key, std::optional<QPointF> tile, const LanguageTable& lng) {
    BorderTexts& labels = view_.labels();
    if (!tile) return labels.DeleteBorderText(key);

    const QString text = lng.GetLanguageText(key);
    // An unchanged caption is left alone, which also means that it would not follow a tile to a
    // new place. Each key is used with one place only.
    if (labels.text(key) == text) return;
    // Drawn first at the origin, because the width of its box is needed to centre it. For a
    // closing tile at (345, 236) and a box 80 wide, the second drawing lands at (345 - 25, 236 +
    // 48) = (320, 284).
    labels.DrawBorderText(text, {}, key);
    labels.DrawBorderText(
        text, *tile + QPointF((kTileSize.width() - labels.box(key).width()) / 2, kTileSize.height() + 6), key);
}

}  // namespace velmora::okey
