#pragma once

#include "core/double_press.h"
#include "games/table/seat_decorations.h"
#include "games/table/table_context.h"

namespace velmora {

/// What the pointer does at every table: bubbles, popups, profile pages and the pause. The rest goes to the game.
class TableInput {
public:
    TableInput(const TableContext& table, SeatDecorations& decorations) : table_(table), decorations_(decorations) {}

    void press(QPointF point);
    void ctrlPress(QPointF point);
    Cursor hover(QPointF point);

private:
    void singlePress(QPointF point);
    void doublePress(QPointF point);
    bool pausesAt(QPointF point) const;

    const TableContext& table_;
    SeatDecorations& decorations_;
    DoublePress presses_;
};

}  // namespace velmora
