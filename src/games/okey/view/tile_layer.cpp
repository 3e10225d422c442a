/*
 * Keeps one graphics item for each tile and moves it to its place frame by frame. show() matches
 * the new tiles to the old items, so a tile that has moved sets out from where it is drawn now. It
 * starts the frame timer, which calls glide() until no item is on its way. Both pass each item
 * they move through arrange(), which sets its layer, scale and visibility.
 */
#include "games/okey/view/tile_layer.h"

#include <QPainter>

#include "games/okey/view/layout.h"
#include "ui/picture_item.h"

namespace velmora::okey {
namespace {

using Pose = PlacedTile::Pose;

/// The share of its remaining way that a tile covers in a frame: it crosses the table in a quarter of a second.
constexpr qreal kGlideShare = 0.27;
/// A tile in the hand is larger, so that it shows around a finger.
constexpr qreal kLiftedScale = 1.2;
constexpr qreal kCorner = 4;

}  // namespace

class TileLayer::Item final : public QGraphicsItem {
public:
    Item(Assets& assets, const PlacedTile& tile, QPointF start) : assets_(assets), now_(tile) {
        setAcceptedMouseButtons(Qt::NoButton);
        setTransformOriginPoint(centreOfTile({}));
        setPos(start);
    }

    const PlacedTile& now() const { return now_; }
    bool inHand() const { return now_.pose == Pose::Lifted || now_.pose == Pose::Carried; }
    bool onItsWay() const { return pos() != now_.place; }

    // Only a carried tile jumps to its place, so that it doesn't lag behind the pointer. The
    // others keep their position and glide from it.
    void become(const PlacedTile& tile) {
        if (tile.picture != now_.picture || tile.pose != now_.pose) update();
        now_ = tile;
        if (tile.pose == Pose::Carried) setPos(tile.place);
    }

    // Each step leaves 73% of the way, so 100 pixels become 73, then about 53. The jump over the
    // last bit makes the position equal the place exactly, which ends onItsWay().
    void advanceOneFrame() {
        const QPointF way = now_.place - pos();
        setPos(way.manhattanLength() < 1.5 ? now_.place : pos() + way * kGlideShare);
    }

    // Has to hold all that paint() draws: the shadow of a tile in the hand reaches 3 to the right
    // and 5 down.
    QRectF boundingRect() const override { return QRectF({}, kTileSize).adjusted(-1, -1, 4, 6); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF tile({}, kTileSize);
        drawShadow(*painter, tile.translated(inHand() ? QPointF(3, 5) : QPointF(0.5, 1)), kCorner,
                   QColor(0, 0, 0, inHand() ? 80 : 40));
        drawPicture(*painter, assets_, now_.picture, tile);
    }

private:
    Assets& assets_;
    PlacedTile now_;
};

TileLayer::TileLayer(Assets& assets, Clock& clock, TableView& view)
    : assets_(assets), view_(view), frames_(clock, [this] { glide(); }) {}

TileLayer::~TileLayer() = default;

void TileLayer::show(const std::vector<PlacedTile>& tiles) {
    items_ = itemsFor(tiles);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        Item& item = *items_[index];
        item.become(tiles[index]);
        // Of ten tiles the indices run from 0 to 9, so one in the hand gets 10 and lies above
        // them.
        item.setZValue(static_cast<qreal>(item.inHand() ? tiles.size() : index));
        arrange(item);
        if (item.onItsWay() && !frames_.running()) frames_.start(kFrame);
    }
    // An empty drawing keeps the heap, so the next one with tiles still starts from it.
    if (!tiles.empty()) heap_.reset();
}

void TileLayer::gather(QPointF heap) {
    items_.clear();
    heap_ = heap;
}

QString TileLayer::pictureAt(QPointF place) const {
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        const PlacedTile& tile = (*item)->now();
        if (tile.place == place && tile.pose != Pose::OutOfSight) return tile.picture;
    }
    return {};
}

/// Every tile is there twice, so those that have stayed keep their items before the others get what is left.
TileLayer::Items TileLayer::itemsFor(const std::vector<PlacedTile>& tiles) {
    Items chosen(tiles.size());
    // Take equal tiles at A and B, and a new list with C, then A. In a single pass C would take
    // the item from A, and both would glide; this way A keeps its own and C gets the one from B.
    const auto choose = [&](bool stayed) {
        for (std::size_t index = 0; index < tiles.size(); ++index) {
            if (chosen[index]) continue;
            const PlacedTile& tile = tiles[index];
            // Items already chosen have been moved out and left null here.
            const auto found = std::ranges::find_if(items_, [&](const auto& item) {
                return item && item->now().tile == tile.tile && (!stayed || item->now().place == tile.place);
            });
            if (found != items_.end()) {
                chosen[index] = std::move(*found);
            } else if (!stayed) {
                chosen[index] = std::make_unique<Item>(assets_, tile, heap_.value_or(tile.place));
            }
        }
    };
    choose(true);
    choose(false);
    return chosen;
}

void TileLayer::arrange(Item& item) {
    QGraphicsItem& layer = view_.layer(item.inHand() || item.onItsWay() ? TableLayer::Dragged : TableLayer::Pieces);
    if (item.parentItem() != &layer) item.setParentItem(&layer);
    // Qt repaints an item on every setScale(), even to the scale that it has.
    if (const qreal scale = item.inHand() ? kLiftedScale : 1; item.scale() != scale) item.setScale(scale);
    // A tile bound for a closed rack stays visible until it arrives.
    item.setVisible(item.now().pose != Pose::OutOfSight || item.onItsWay());
}

void TileLayer::glide() {
    bool moving = false;
    for (const auto& item : items_) {
        if (!item->onItsWay()) continue;
        item->advanceOneFrame();
        arrange(*item);
        moving = moving || item->onItsWay();
    }
    if (!moving) frames_.stop();
}

}  // namespace velmora::okey
