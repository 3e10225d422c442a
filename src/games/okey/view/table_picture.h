#pragma once

#include <deque>

#include "core/language_table.h"
#include "games/okey/view/sight.h"
#include "games/okey/view/tile_layer.h"
#include "ui/picture_item.h"
#include "ui/ui_context.h"

namespace velmora::okey {

/// The racks, stacks, piles and labels, and the tiles on them.
class TablePicture {
public:
    TablePicture(const UiContext& ui, TableView& view);

    /// Makes the picture match what there is to see.
    void ReDrawView(const Sight& sight, const LanguageTable& lng);

    /// The tiles of the next drawing come from the middle of the table.
    void newDeal();

    const TileLayer& tiles() const { return tiles_; }
    /// The mark on the slot that a dragged tile would drop into.
    const PictureItem& userEmptyBlock() const { return userEmptyBlock_; }

private:
    PictureItem& add(const QString& path, QPointF place);
    void drawFurniture(const Sight& sight);
    void DrawOkeyPoints(const Sight& sight);
    void drawCaption(const QString& key, std::optional<QPointF> tile, const LanguageTable& lng);

    Assets& assets_;
    TableView& view_;
    std::deque<PictureItem> furniture_;
    PictureItem& finishTable_;
    PerPlayer<PictureItem*> closedRacks_;
    std::array<PictureItem*, kStacks> stackLabels_{};
    std::array<PictureItem*, kStacks> stackFrames_{};
    PictureItem& userEmptyBlock_;
    TileLayer tiles_;
};

}  // namespace velmora::okey
