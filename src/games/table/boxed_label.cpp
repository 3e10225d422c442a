/*
 * Draws one line of bold text on a plate whose width follows the text. A new text and a change in
 * the font database both lead to `measure`, which stores the width that `box`, `boundingRect` and
 * `paint` share.
 */
#include "games/table/boxed_label.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kPadding = 5;
constexpr qreal kCorner = 3;

}  // namespace

const QFont& tableFont() {
    static const QFont kFont = [] {
        QFont font = textFormat(12, Typeface::Arial);
        font.setBold(true);
        return font;
    }();
    return kFont;
}

void paintPlate(QPainter& painter, const QPainterPath& shape) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow goes first, so that the plate covers all but its shifted edge.
    painter.fillPath(shape.translated(0.5, 1.5), QColor(0, 0, 0, 70));
    painter.setPen(QPen(QColor(0x1C, 0x1A, 0x12), 1));
    painter.setBrush(kPlateColor);
    painter.drawPath(shape);
}

BoxedLabel::BoxedLabel(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    hide();
    typefacesChanged_ = QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [this] { measure(); });
}

BoxedLabel::~BoxedLabel() {
    // The connected lambda holds `this` and has no context object, so the connection would outlast
    // the label if it were not cut here.
    QObject::disconnect(typefacesChanged_);
}

void BoxedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    measure();
    setVisible(!text.isEmpty());
}

void BoxedLabel::measure() {
    // Must come before `width_` changes, because the scene still has to know the old bounds.
    prepareGeometryChange();
    // A text 41.3 wide gives 42 + 10 = 52.
    width_ = text_.isEmpty() ? 0 : std::ceil(textWidth(tableFont(), text_)) + 2 * kPadding;
    update();
}

void BoxedLabel::setTextColor(QColor color) {
    if (std::exchange(color_, color) != color) update();
}

QRectF BoxedLabel::boundingRect() const {
    // Leaves room for the shadow, whose lower edge lies at `kHeight` + 1.
    return {0, 0, width_ + 1, kHeight + 2};
}

void BoxedLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The half-unit inset lets the outline, 1 wide and centred on its path, fill whole pixels.
    const QRectF plate(0.5, 0.5, width_ - 1, kHeight - 1);
    QPainterPath shape;
    shape.addRoundedRect(plate, kCorner, kCorner);
    paintPlate(*painter, shape);
    painter->setFont(tableFont());
    painter->setPen(color_);
    painter->drawText(plate, Qt::AlignCenter, text_);
}

}  // namespace velmora
