#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/assets.h"

namespace velmora {

/// Draws an asset into `target`, rendered for the pixels that it covers on the screen. A missing one draws nothing.
void drawPicture(QPainter& painter, Assets& assets, const QString& path, const QRectF& target);

/// Whether `toScreen` keeps a picture upright, by a scale and a shift alone, so that it can lie on whole pixels.
bool isUpright(const QTransform& toScreen);

/// Whether the painter reaches its device by a shift alone, as the stage's and a window's painters do, so that
/// `copyToPixel` can address the screen's pixels.
bool reachesDeviceByShift(const QPainter& painter);

/// Copies `source` of `picture` unscaled, with its top left corner on the screen's whole pixel `pixel`: plain copies,
/// in bands of rows too short for Qt to share out among its threads. Needs `reachesDeviceByShift`.
void copyToPixel(QPainter& painter, QPoint pixel, const QPixmap& picture, const QRect& source);

/// The picture kept under `key` in Qt's pixmap cache; if there is none, `draw` paints it first, antialiased, on a
/// transparent canvas of `size` pixels.
QPixmap renderedOnce(const QString& key, QSize size, const std::function<void(QPainter&)>& draw);

/// Fills a rounded rectangle, such as the shadow under a card, from a picture rendered once for each size that it has
/// on the screen. Upright, it is laid on whole pixels, like a picture; it changes none of the painter's settings.
void drawShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);

/// An asset on the stage, with its top left corner at the item's position. It takes no presses.
class PictureItem : public QGraphicsItem {
public:
    explicit PictureItem(Assets& assets, const QString& path = {}, QGraphicsItem* parent = nullptr);

    const QString& path() const { return path_; }
    /// An empty path shows nothing.
    void setPicture(const QString& path);
    /// Shows a picture that is no asset, such as a fetched avatar.
    void setImage(const QImage& image);

    /// The picture's own size, until one is set.
    QSizeF size() const { return size_.value_or(ownSize_); }
    void setSize(QSizeF size);

    QRectF boundingRect() const override { return {QPointF(), size()}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Assets& assets_;
    QString path_;
    QImage image_;
    QSizeF ownSize_{0, 0};
    std::optional<QSizeF> size_;
};

/// An asset in a window, stretched over the widget, which starts at the picture's own size.
class PictureWidget : public QWidget {
public:
    explicit PictureWidget(Assets& assets, const QString& path = {}, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    void setPicture(const QString& path);
    void setImage(const QImage& image);

    /// Fits the picture into the widget, centred, instead of stretching it.
    void setKeepAspect(bool keep);

    QSize sizeHint() const override;

    std::function<void()> onPress;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Assets& assets_;
    QString path_;
    QImage image_;
    bool keepAspect_ = false;
};

}  // namespace velmora
