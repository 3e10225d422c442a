#pragma once

#include <QGraphicsItem>

#include "games/table/table_setup.h"

namespace velmora {

/// The small arrow that points at a seat. It starts hidden.
class TurnArrow : public QGraphicsItem {
public:
    explicit TurnArrow(QGraphicsItem* parent);

    /// Shows the arrow with its box starting 20 units left of the point.
    void DrawKoiENaRed(QPointF point, Direction direction);
    Direction direction() const { return direction_; }

    QRectF boundingRect() const override { return {-3, -3, 24, 24}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Direction direction_ = Direction::Right;
};

}  // namespace velmora
