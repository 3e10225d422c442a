#pragma once

#include "games/table/boxed_label.h"
#include "games/table/table_context.h"
#include "ui/picture_item.h"

namespace velmora {

/// The pause button, and the box beside it that shows the user's seconds or who has paused.
class PauseBox {
public:
    PauseBox(const TableContext& table, QGraphicsItem& parent);

    /// Makes both match the countdown.
    void DrawTimer();

    bool buttonShown() const { return button_.isVisible(); }
    const BoxedLabel& box() const { return box_; }

private:
    const TableContext& table_;
    PictureItem button_;
    BoxedLabel box_;
};

}  // namespace velmora
