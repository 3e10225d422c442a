#include "ui/picture_item.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/log.h"

namespace velmora {
namespace {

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
    const bool upright = toScreen.type() <= QTransform::TxScale && toScreen.m11() > 0 && toScreen.m22() > 0;
    const QRectF onPixels(toScreen.map(target.topLeft()).toPoint(), pixels);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !upright);
    painter.setRenderHint(QPainter::Antialiasing, !upright);
    painter.drawPixmap(upright ? toScreen.inverted().mapRect(onPixels) : target, picture, picture.rect());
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
