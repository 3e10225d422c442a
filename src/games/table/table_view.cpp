/*
 * Builds the fixed stack of layers under one root item, and points the turn arrow at a seat.
 */
#include "games/table/table_view.h"

#include <QPen>

namespace velmora {

// labels_ and arrow_ are each given a layer, so layers_ must stay declared before them, and root_
// before layers_.
TableView::TableView(const TableSetup& setup)
    : setup_(setup), layers_(addLayers(root_)), labels_(layer(TableLayer::Labels)), arrow_(&layer(TableLayer::Labels)) {
    root_.setPen(Qt::NoPen);
}

TableView::Layers TableView::addLayers(QGraphicsItem& root) {
    Layers layers;
    // Qt stacks siblings in the order they were added, so the array's order puts Board at the
    // bottom and Popup on top. The root owns the layers and deletes them.
    for (QGraphicsItem*& layer : layers) {
        layer = new QGraphicsRectItem(&root);
        layer->setFlag(QGraphicsItem::ItemHasNoContents);
    }
    return layers;
}

void TableView::DrawStrelka(std::optional<Seat> seat) {
    if (!seat) return arrow_.hide();
    const SeatLayout& layout = setup_.layoutOf(*seat);
    arrow_.DrawKoiENaRed(layout.StrelkaPos, layout.arrow);
}

}  // namespace velmora
