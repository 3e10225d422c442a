#pragma once

#include <QGraphicsRectItem>
#include <array>

#include "games/table/border_texts.h"
#include "games/table/turn_arrow.h"

namespace velmora {

/// What lies over what on a table, from the bottom.
enum class TableLayer { Board, Tags, Pieces, Labels, Dragged, Bubbles, Popup };

/// A module's picture: the layers that its items go into, its labels and the turn arrow.
class TableView {
public:
    /// The whole area takes presses, though the playing field is only its top left 780 x 506.
    static constexpr QRectF kArea{0, 0, 1015, 735};

    explicit TableView(const TableSetup& setup);

    QGraphicsItem& root() { return root_; }
    /// The parent for a game's items, in table coordinates.
    QGraphicsItem& layer(TableLayer layer) { return *layers_.at(static_cast<std::size_t>(layer)); }

    BorderTexts& labels() { return labels_; }
    TurnArrow& arrow() { return arrow_; }

    /// Points the arrow at a seat as the layout says, or hides it.
    void DrawStrelka(std::optional<Seat> seat);

private:
    using Layers = std::array<QGraphicsItem*, static_cast<std::size_t>(TableLayer::Popup) + 1>;

    static Layers addLayers(QGraphicsItem& root);

    const TableSetup& setup_;
    QGraphicsRectItem root_{kArea};
    Layers layers_;
    BorderTexts labels_;
    TurnArrow arrow_;
};

}  // namespace velmora
