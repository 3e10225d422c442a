#include "core/system_clock.h"

#include <algorithm>

namespace velmora {

SystemClock::SystemClock() {
    sinceStart_.start();
    alarm_.setTimerType(Qt::PreciseTimer);
    alarm_.callOnTimeout([this] {
        running_ = true;
        runDue();
        running_ = false;
        setAlarm(true);
    });
}

void SystemClock::dueEarlier() {
    if (!running_) setAlarm(false);
}

void SystemClock::setAlarm(bool justRang) {
    const auto due = nextDue();
    if (!due) return alarm_.stop();
    const Millis wait = std::clamp<Millis>(*due - now(), 0ms, 1h);
    // The alarm repeats, on the beat: when it has just rung and the next thing is due one interval on, as with a steady
    // tick, it is left to ring again, which spares the event loop a new timer every tick.
    if (justRang && alarm_.isActive() && alarm_.intervalAsDuration() == wait) return;
    alarm_.start(wait);
}

}  // namespace velmora
