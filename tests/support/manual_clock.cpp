/*
 * Jumps from one due task to the next instead of ticking, so a long wait with nothing due takes a
 * single step.
 */
#include "support/manual_clock.h"

#include <algorithm>

namespace velmora::test {

QDateTime ManualClock::localTime() const {
    return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3), Qt::UTC).addMSecs(now_.count());
}

void ManualClock::advance(Millis time) {
    advanceUntil([] { return false; }, time);
}

bool ManualClock::advanceUntil(const std::function<bool()>& done, Millis limit) {
    const Millis end = now_ + limit;
    while (!done()) {
        const auto due = nextDue();
        // A task due exactly at the end still runs; after the last one, the rest of the time
        // passes at once.
        if (!due || *due > end) {
            now_ = end;
            return done();
        }
        // An overdue task must not turn the clock back.
        now_ = std::max(now_, *due);
        runDue();
    }
    return true;
}

}  // namespace velmora::test
