/*
 * Draws a ring of slices that grow fainter one after another, and turns it by step() on each tick.
 * The timer runs only between the show and hide events, so a hidden ring costs no repaints.
 */
#include "ui/circle_slice_preloader.h"

#include <QPainter>
#include <algorithm>

namespace velmora {
namespace {

constexpr int kSliceLength = 6;
constexpr Millis kTurnPeriod = 65ms;

}  // namespace

CircleSlicePreloader::CircleSlicePreloader(Clock& clock, QWidget* parent, int slices, int radius)
    : QWidget(parent), slices_(std::max(slices, 1)), radius_(radius), timer_(clock, [this] {
          rotation_ = (rotation_ + step()) % 360;
          update();
      }) {
    // One pixel is left around the ring: a radius of 10 gives 2 * (10 + 6 + 1) = 34.
    const int side = 2 * (radius + kSliceLength + 1);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleSlicePreloader::showEvent(QShowEvent*) {
    timer_.start(kTurnPeriod);
}

void CircleSlicePreloader::hideEvent(QHideEvent*) {
    timer_.stop();
}

void CircleSlicePreloader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x66, 0x66, 0x66));
    painter.translate(QRectF(rect()).center());
    painter.rotate(rotation_);
    for (int slice = 0; slice < slices_; ++slice) {
        // The first slice has opacity 1, the second 0.9, and from the ninth on it stays at 0.2.
        painter.setOpacity(std::max(0.2, 1 - 0.1 * slice));
        painter.drawRoundedRect(QRectF(-1, radius_, 2, kSliceLength), 1, 1);
        painter.rotate(-step());
    }
}

}  // namespace velmora
