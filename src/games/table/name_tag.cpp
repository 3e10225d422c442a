#include "games/table/name_tag.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

constexpr QRectF kBarFrame{0, -4, 52, 3};
constexpr qreal kBarBorder = 1;
// A rating above 100 runs past the frame, but not off the table.
constexpr int kLongestBar = 2000;
// Room above the tag for a bar that a small scale draws taller than its three units, in whole screen pixels.
constexpr QRectF kBarRoom = kBarFrame.adjusted(-2, -5, 2, 0);

/// The bar in whole pixels of the screen, each of its parts at least one pixel: on a phone's table its three units are
/// less than two pixels, and its frame and track would blur into a faint green and red line. Its lower edge stays just
/// above the tag. Empty where the table is turned, which no table is.
struct PixelBar {
    QRectF frame, track;

    PixelBar(const QTransform& toScreen, qreal room) {
        if (!toScreen.isAffine() || toScreen.m12() != 0 || toScreen.m21() != 0) return;
        const qreal scale = std::abs(toScreen.m22());
        const QRectF drawn = toScreen.mapRect(kBarFrame);
        const qreal border = std::max(1.0, std::round(kBarBorder * scale));
        const qreal height = std::min(std::max(std::round(drawn.height()), 3 * border), std::floor(room * scale));
        const qreal bottom = std::round(drawn.bottom());
        frame = QRectF(QPointF(std::round(drawn.left()), bottom - height), QPointF(std::round(drawn.right()), bottom));
        track = frame.adjusted(border, border, -border, -border);
    }
};

}  // namespace

void NameTag::setRating(std::optional<int> rating) {
    if (rating == rating_) return;
    prepareGeometryChange();
    rating_ = rating;
    update();
}

qreal NameTag::greenShare() const {
    return std::clamp(rating_.value_or(0), 0, kLongestBar) / 100.0;
}

QRectF NameTag::boundingRect() const {
    const qreal green = (kBarFrame.width() - 2 * kBarBorder) * greenShare();
    return BoxedLabel::boundingRect() | kBarRoom | kBarRoom.adjusted(0, 0, green - kBarFrame.width() + 2, 0);
}

void NameTag::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    BoxedLabel::paint(painter, option, widget);
    if (!rating_) return;
    const QTransform toScreen = painter->deviceTransform();
    PixelBar bar(toScreen, kBarRoom.height());
    if (bar.frame.isEmpty()) {
        bar.frame = kBarFrame;
        bar.track = kBarFrame.adjusted(kBarBorder, kBarBorder, -kBarBorder, -kBarBorder);
    } else {
        const QTransform back = toScreen.inverted();
        bar.frame = back.mapRect(bar.frame);
        bar.track = back.mapRect(bar.track);
    }
    QRectF green = bar.track;
    green.setWidth(bar.track.width() * greenShare());
    painter->fillRect(bar.frame, Qt::black);
    painter->fillRect(bar.track, Qt::red);
    painter->fillRect(green, Qt::green);
}

}  // namespace velmora
