#pragma once

#include <QWidget>

#include "core/clock.h"

namespace velmora {

/// The spinner that a window shows while pictures load. It turns while it is shown.
class CircleSlicePreloader : public QWidget {
public:
    explicit CircleSlicePreloader(Clock& clock, QWidget* parent = nullptr, int slices = 12, int radius = 6);

    void centerOn(QPoint point) { move(point - QPoint(width() / 2, height() / 2)); }

    /// In degrees.
    int rotation() const { return rotation_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int step() const { return 360 / slices_; }

    int slices_;
    int radius_;
    int rotation_ = 0;
    Timer timer_;
};

}  // namespace velmora
