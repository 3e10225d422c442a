#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace velmora {

/// The small signs on the controls, drawn as lines so that they are sharp at any scale.
void drawTick(QPainter& painter, const QRectF& square, QColor color);
void drawChevron(QPainter& painter, QPointF center, Qt::ArrowType direction, QColor color);

}  // namespace velmora
