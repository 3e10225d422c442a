#pragma once

#include <QGraphicsItem>

#include "ui/stage.h"
#include "ui/tween.h"

namespace velmora {

/// The one tooltip: plain text in a small box beside the pointer. It puts itself on the stage, hidden.
class Tooltip : public QGraphicsItem {
public:
    Tooltip(Stage& stage, Clock& clock);

    /// Shows `text` where the pointer is now, fading in.
    void showUp(const QString& text);
    /// Gone at once; the next showUp() fades in from nothing.
    void hide();

    const QString& text() const { return text_; }

    QRectF boundingRect() const override { return {QPointF(), size_}; }
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPointF placeBesidePointer() const;

    Stage& stage_;
    QFont font_;
    QString text_;
    QSizeF size_;
    Tween fade_;
};

}  // namespace velmora
