#include "core/system_clock.h"

#include <algorithm>

namespace velmora {

SystemClock::SystemClock() {
    sinceStart_.start();
    alarm_.setSingleShot(true);
    alarm_.setTimerType(Qt::PreciseTimer);
    alarm_.callOnTimeout([this] {
        running_ = true;
        runDue();
        running_ = false;
        setAlarm();
    });
}

void SystemClock::dueEarlier() {
    if (!running_) setAlarm();
}

void SystemClock::setAlarm() {
    if (const auto due = nextDue()) alarm_.start(std::clamp<Millis>(*due - now(), 0ms, 1h));
}

}  // namespace velmora
