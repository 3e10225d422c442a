#include "ui/picture_item.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace velmora {

namespace {

/// Few enough that a band stays on this thread even where the stage is exposed in several pieces.
constexpr int kRowsUnshared = 16;

}  // namespace

bool isUpright(const QTransform& toScreen) {
    return toScreen.type() <= QTransform::TxScale && toScreen.m11() > 0 && toScreen.m22() > 0;
}

bool reachesDeviceByShift(const QPainter& painter) {
    return (painter.worldTransform().inverted() * painter.deviceTransform()).type() <= QTransform::TxTranslate;
}

void copyToPixel(QPainter& painter, QPoint pixel, const QPixmap& picture, const QRect& source) {
    // What lies between the painter's coordinates and the screen's, such as the window's place in its backing store.
    const QTransform shift = painter.worldTransform().inverted() * painter.deviceTransform();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setWorldTransform(QTransform::fromTranslate(pixel.x() - shift.dx(), pixel.y() - shift.dy()));
    // Qt shares out a copy of more rows among its threads, and on a busy machine the wait for them costs more than the
    // copy: one card was worth many of its own copies. So the picture goes in bands too short to share.
    for (int top = 0; top < source.height(); top += kRowsUnshared) {
        const QRect band(source.left(), source.top() + top, source.width(),
                         std::min(kRowsUnshared, source.height() - top));
        painter.drawPixmap(QPoint(0, top), picture, band);
    }
    painter.restore();
}

namespace {

// In 64ths of a pixel, so that sizes that round alike share a picture.
QString sixtyFourths(qreal pixels) {
    return QString::number(qRound(pixels * 64));
}

QPixmap renderedShadow(QSizeF size, QSizeF radius, const QColor& color) {
    const QString key = "shadow " + sixtyFourths(size.width()) + ' ' + sixtyFourths(size.height()) + ' ' +
                        sixtyFourths(radius.width()) + ' ' + sixtyFourths(radius.height()) + ' ' +
                        QString::number(color.rgba(), 16);
    return renderedOnce(key, QSize(std::ceil(size.width()), std::ceil(size.height())), [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF({}, size), radius.width(), radius.height());
    });
}

// Lays a picture unscaled, its top left corner on a whole pixel of the screen: a plain copy, with nothing to smooth.
void drawOnPixels(QPainter& painter, QPoint pixel, const QPixmap& picture) {
    if (reachesDeviceByShift(painter)) return copyToPixel(painter, pixel, picture, picture.rect());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPixmap(painter.deviceTransform().inverted().mapRect(QRectF(pixel, picture.size())), picture,
                       picture.rect());
    painter.restore();
}

void drawEither(QPainter& painter, Assets& assets, const QString& path, const QImage& image, const QRectF& target) {
    if (image.isNull()) return drawPicture(painter, assets, path, target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

}  // namespace

void drawPicture(QPainter& painter, Assets& assets, const QString& path, const QRectF& target) {
    const QTransform toScreen = painter.deviceTransform();
    const QSize pixels(qRound(target.width() * std::hypot(toScreen.m11(), toScreen.m12())),
                       qRound(target.height() * std::hypot(toScreen.m21(), toScreen.m22())));
    if (path.isEmpty() || pixels.isEmpty()) return;
    const QPixmap picture = assets.picture(path, pixels);
    if (picture.isNull()) return;

    // An upright picture is laid on whole pixels, where it needs no smoothing.
    if (isUpright(toScreen)) return drawOnPixels(painter, toScreen.map(target.topLeft()).toPoint(), picture);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(target, picture, picture.rect());
    painter.restore();
}

QPixmap renderedOnce(const QString& key, QSize size, const std::function<void(QPainter&)>& draw) {
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
    return picture;
}

// A frame that moves cards fills many shadows; rasterising each of them anew would cost more than the cards.
void drawShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    const QTransform toScreen = painter.deviceTransform();
    if (isUpright(toScreen)) {
        const QRectF onScreen = toScreen.mapRect(rect);
        const QSizeF corner(radius * toScreen.m11(), radius * toScreen.m22());
        return drawOnPixels(painter, onScreen.topLeft().toPoint(), renderedShadow(onScreen.size(), corner, color));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

PictureItem::PictureItem(Assets& assets, const QString& path, QGraphicsItem* parent)
    : QGraphicsItem(parent), assets_(assets) {
    setAcceptedMouseButtons(Qt::NoButton);
    setPicture(path);
}

void PictureItem::setPicture(const QString& path) {
    if (path == path_ && image_.isNull()) return;
    prepareGeometryChange();
    path_ = path;
    image_ = {};
    ownSize_ = path.isEmpty() ? QSizeF(0, 0) : assets_.size(path);
}

void PictureItem::setImage(const QImage& image) {
    prepareGeometryChange();
    path_.clear();
    image_ = image;
    ownSize_ = image.size();
}

void PictureItem::setSize(QSizeF size) {
    if (size == size_) return;
    prepareGeometryChange();
    size_ = size;
}

void PictureItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    drawEither(*painter, assets_, path_, image_, boundingRect());
}

PictureWidget::PictureWidget(Assets& assets, const QString& path, QWidget* parent)
    : QWidget(parent), assets_(assets), path_(path) {
    resize(PictureWidget::sizeHint());
}

void PictureWidget::setPicture(const QString& path) {
    path_ = path;
    image_ = {};
    update();
}

void PictureWidget::setImage(const QImage& image) {
    path_.clear();
    image_ = image;
    update();
}

void PictureWidget::setKeepAspect(bool keep) {
    keepAspect_ = keep;
    update();
}

QSize PictureWidget::sizeHint() const {
    return path_.isEmpty() ? image_.size() : assets_.size(path_).toSize();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QRectF target = rect();
    if (keepAspect_) {
        target.setSize(QSizeF(sizeHint()).scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(QRectF(rect()).center());
    }
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(0.35);
    drawEither(painter, assets_, path_, image_, target);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(static_cast<bool>(onPress));
    if (onPress) guarded("PictureWidget", std::function(onPress));
}

}  // namespace velmora
