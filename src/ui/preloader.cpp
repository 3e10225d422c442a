/*
 * Paints a box with one or two progress bars and an optional label strip. A tween moves each bar's
 * fraction, the rectangle functions turn it into a width, and paint() asks them afresh, so a new
 * fraction needs only update(). The bounding rectangle depends on the style alone, whatever the
 * progress.
 */
#include "ui/preloader.h"

#include <QPainter>
#include <algorithm>

#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr qreal kInset = 5;

}  // namespace

Preloader::Preloader(Clock& clock, const PreloaderStyle& style, QGraphicsItem* parent)
    : QGraphicsItem(parent), style_(style), first_{Tween(clock)}, second_{Tween(clock)}, fade_(clock) {
    setOpacity(0);
    setAcceptedMouseButtons(Qt::NoButton);
}

QRectF Preloader::perc() const {
    const qreal height = style_.size.height();
    const qreal width = (style_.size.width() - 2 * kInset) * first_.fraction;
    if (style_.loadMultipleFiles) return {kInset, kInset, width, height / 3};
    return {kInset, height / 4, width, height / 2};
}

QRectF Preloader::perc2() const {
    if (!style_.loadMultipleFiles) return {};
    return {kInset, perc().bottom() + 3, (style_.size.width() - 2 * kInset) * second_.fraction,
            style_.size.height() / 6};
}

void Preloader::reset() {
    // A glide writes the same fraction, so its tween is stopped before the fraction is set back.
    for (Bar* bar : {&first_, &second_}) {
        bar->tween.stop();
        bar->fraction = kEmpty;
    }
    update();
}

void Preloader::glide(Bar& bar, qreal fraction) {
    // Starts from where the bar stands, so a new target in mid-glide causes no jump. A target of 0
    // becomes 0.01, and 1.3 becomes 1.
    bar.tween.run(bar.fraction, std::clamp(fraction, kEmpty, 1.0), kFadeTime, [this, &bar](qreal value) {
        bar.fraction = value;
        update();
    });
}

void Preloader::centerIn(const QRectF& area) {
    // The position is that of the top left corner, so half the scaled size is taken off: a 150 x
    // 25 box at scale 2 goes to (250, 275) in an 800 x 600 area at the origin.
    setPos(area.center() - QRectF({}, style_.size * scale()).center());
}

QRectF Preloader::labelStrip() const {
    return style_.gotLabel ? QRectF(kInset, -18, style_.size.width() - 2 * kInset, 20) : QRectF();
}

QRectF Preloader::boundingRect() const {
    const qreal border = style_.borderThickness;
    return QRectF({}, style_.size).adjusted(-border, -border, border, border).united(labelStrip());
}

void Preloader::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setPen(QPen(style_.borderColor, style_.borderThickness));
    painter->setBrush(style_.color);
    painter->drawRoundedRect(QRectF({}, style_.size), 6, 6);

    painter->setPen(Qt::NoPen);
    painter->setBrush(style_.borderColor);
    for (const QRectF& part : {perc(), perc2(), labelStrip()}) painter->drawRoundedRect(part, 3, 3);

    painter->setPen(Qt::white);
    painter->setFont(textFormat(12, Typeface::Arial));
    drawFittedText(*painter, labelStrip(), Qt::AlignCenter, labeltext());
}

}  // namespace velmora
