#pragma once

#include <QEasingCurve>
#include <QGraphicsItem>
#include <functional>

#include "core/clock.h"

namespace velmora {

/// How long the fades and slides of the kit take.
inline constexpr Millis kFadeTime = 500ms;

/// Changes one value smoothly, frame by frame. A new run replaces the one under way, whose `done` is then dropped.
/// Keep it beside what it changes: it stops when it is destroyed, which `done` may do.
class Tween {
public:
    using Done = std::function<void()>;

    explicit Tween(Clock& clock, QEasingCurve::Type easing = QEasingCurve::OutQuad);

    /// Hands `apply` the values from `from` to exactly `to`. Neither callback runs inside this call.
    void run(qreal from, qreal to, Millis duration, std::function<void(qreal)> apply, Done done = {});

    void fade(QGraphicsItem& item, qreal opacity, Millis duration = kFadeTime, Done done = {});
    void move(QGraphicsItem& item, QPointF to, Millis duration = kFadeTime, Done done = {});

    /// Leaves the value where it is.
    void stop() { timer_.stop(); }
    bool running() const { return timer_.running(); }

private:
    void step();

    Clock& clock_;
    QEasingCurve easing_;
    Timer timer_;
    Millis start_{0};
    Millis duration_{0};
    std::function<void(qreal progress)> apply_;
    Done done_;
};

}  // namespace velmora
