/*
 * Draws an arrow from one set of corners that point right, turned for the other directions. The
 * item stays hidden until it is given a point and a direction, and paint() then sends every layer
 * through the same turn: shadow, rim, body and two shaded halves.
 */
#include "games/table/turn_arrow.h"

#include <QPainter>

namespace velmora {
namespace {

/// Turns the arrow, which is drawn pointing right, and keeps its box at the origin.
QTransform turned(Direction direction) {
    // The outline spans x 0 to 14 and y -6 to 12, so each shift brings the turned box back to the
    // origin: for Up, (x, y) becomes (y + 6, 14 - x), and the tip (14, 3) lands on (9, 0).
    switch (direction) {
        case Direction::Left: return QTransform::fromTranslate(14, 12).rotate(180);
        case Direction::Up: return QTransform::fromTranslate(6, 14).rotate(-90);
        case Direction::Down: return QTransform::fromTranslate(12, 0).rotate(90);
        case Direction::Right: break;
    }
    return QTransform::fromTranslate(0, 6);
}

}  // namespace

TurnArrow::TurnArrow(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    hide();
}

void TurnArrow::DrawKoiENaRed(QPointF point, Direction direction) {
    if (std::exchange(direction_, direction) != direction) update();
    setPos(point - QPointF(20, 0));
    show();
}

void TurnArrow::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QTransform turn = turned(direction_);
    const auto fill = [&](const QList<QPointF>& corners, QColor color) {
        painter->setBrush(color);
        painter->drawPolygon(turn.map(QPolygonF(corners)));
    };
    const QList<QPointF> outline{{0, 0}, {7, 0}, {7, -6}, {14, 3}, {7, 12}, {7, 6}, {0, 6}};

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 102));
    // Shifted after the turn, so the shadow falls to the upper left whichever way the arrow
    // points.
    painter->drawPolygon(turn.map(QPolygonF(outline)).translated(-1.3, -1.5));

    // The pale rim keeps the dark arrow in sight on a dark cloth.
    painter->setPen(QPen(QColor(0xFF, 0xFF, 0xE1), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    fill(outline, QColor(0x33, 0x33, 0x33));
    painter->setPen(Qt::NoPen);
    // Covers the inner half of the rim, since the pen is centred on the edge; one unit stays
    // visible outside.
    fill(outline, QColor(0x33, 0x33, 0x33));
    fill({{0, 0}, {7, 0}, {7, -6}, {14, 3}, {4, 3}}, QColor(0x55, 0x55, 0x55));
    fill({{0, 6}, {4, 3}, {14, 3}, {7, 12}, {7, 6}}, QColor(0x1E, 0x1E, 0x1E));
}

}  // namespace velmora
