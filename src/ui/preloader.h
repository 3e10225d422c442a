#pragma once

#include <QGraphicsItem>

#include "ui/tween.h"

namespace velmora {

/// The look of a Preloader; by default that of every loading bar in the program.
struct PreloaderStyle {
    bool loadMultipleFiles = false;  ///< A second, thinner bar below the first.
    bool gotLabel = false;           ///< A strip above the box that says "Loading".
    QSizeF size{150, 25};
    QColor color{0x33, 0x33, 0x33};
    QColor borderColor{0x66, 0x66, 0x66};
    qreal borderThickness = 2;
};

/// A loading bar in a box. It starts transparent; its owner places it and fades it in.
class Preloader : public QGraphicsItem {
public:
    explicit Preloader(Clock& clock, const PreloaderStyle& style = {}, QGraphicsItem* parent = nullptr);

    const PreloaderStyle& style() const { return style_; }
    QString labeltext() const { return style_.gotLabel ? "Loading" : ""; }

    /// The progress bar and the second bar, as far as they reach now.
    QRectF perc() const;
    QRectF perc2() const;

    /// Lets a bar glide to the loaded fraction.
    void setProgress(qreal fraction) { glide(first_, fraction); }
    void setSecondProgress(qreal fraction) { glide(second_, fraction); }
    /// Empties the bars at once, for the next load.
    void reset();

    void fadeIn(Tween::Done done = {}) { fade_.fade(*this, 1, kFadeTime, std::move(done)); }
    void fadeOut(Tween::Done done = {}) { fade_.fade(*this, 0, kFadeTime, std::move(done)); }

    /// `area` is in the coordinates of the parent.
    void centerIn(const QRectF& area);

    QRectF boundingRect() const override;
    /// Empty: a press goes to what lies below.
    QPainterPath shape() const override { return {}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    static constexpr qreal kEmpty = 0.01;

    struct Bar {
        Tween tween;
        qreal fraction = kEmpty;
    };

    void glide(Bar& bar, qreal fraction);
    QRectF labelStrip() const;

    PreloaderStyle style_;
    Bar first_;
    Bar second_;
    Tween fade_;
};

}  // namespace velmora
