#pragma once

#include <memory>
#include <vector>

#include "core/clock.h"
#include "games/okey/rules/tile.h"
#include "games/table/table_view.h"
#include "platform/assets.h"

namespace velmora::okey {

/// Where a tile is by the state of the game, and how it looks there.
struct PlacedTile {
    enum class Pose {
        Lying,
        OutOfSight,  ///< In a closed rack or deep in a pile: it is seen only on its way there.
        Lifted,      ///< Picked up, and not moved yet.
        Carried,     ///< It sticks to the pointer.
    };

    /// Face up. It tells which tile has moved, and is never shown.
    Tile tile;
    QPointF place;
    QString picture;
    Pose pose = Pose::Lying;
};

/// The tiles on the table. A tile that lay elsewhere at the last drawing glides over, so that draws, discards and
/// drops all move smoothly without anybody asking for it.
class TileLayer {
public:
    TileLayer(Assets& assets, Clock& clock, TableView& view);
    ~TileLayer();

    /// All the tiles there are, from the bottom up.
    void show(const std::vector<PlacedTile>& tiles);

    /// Heaps the tiles up, so that the way that each takes into a new deal tells nothing about it.
    void gather(QPointF heap);

    /// The picture of the top tile in sight that has its place here; empty if there is none.
    QString pictureAt(QPointF place) const;

private:
    class Item;
    using Items = std::vector<std::unique_ptr<Item>>;

    Items itemsFor(const std::vector<PlacedTile>& tiles);
    void arrange(Item& item);
    void glide();

    Assets& assets_;
    TableView& view_;
    Items items_;
    std::optional<QPointF> heap_;
    Timer frames_;
};

}  // namespace velmora::okey
