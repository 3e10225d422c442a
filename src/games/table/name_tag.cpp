#include "games/table/name_tag.h"

#include <QPainter>

namespace velmora {
namespace {

constexpr QRectF kBarFrame{0, -4, 52, 3};
constexpr QRectF kTrack{1, -3, 50, 1};
// A rating above 100 runs past the frame, but not off the table.
constexpr int kLongestBar = 2000;

}  // namespace

void NameTag::setRating(std::optional<int> rating) {
    if (rating == rating_) return;
    prepareGeometryChange();
    rating_ = rating;
    update();
}

QRectF NameTag::greenBar() const {
    return {kTrack.topLeft(), QSizeF(std::clamp(rating_.value_or(0), 0, kLongestBar) / 2.0, kTrack.height())};
}

QRectF NameTag::boundingRect() const {
    return BoxedLabel::boundingRect() | kBarFrame | greenBar();
}

void NameTag::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    BoxedLabel::paint(painter, option, widget);
    if (!rating_) return;
    painter->fillRect(kBarFrame, Qt::black);
    painter->fillRect(kTrack, Qt::red);
    painter->fillRect(greenBar(), Qt::green);
}

}  // namespace velmora
