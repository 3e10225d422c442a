#pragma once

#include "core/clock.h"

namespace velmora::test {

/// A clock that moves only when the test moves it. It starts on 5 March 2024 at 09:05:03.
class ManualClock final : public Clock {
public:
    ~ManualClock() override { dropPending(); }

    Millis now() const override { return now_; }
    QDateTime localTime() const override;

    /// Lets time pass, running everything at the moment at which it is due.
    void advance(Millis time);

    /// Lets time pass until `done` holds, for at most `limit`. It is asked whenever something has run.
    bool advanceUntil(const std::function<bool()>& done, Millis limit = 60s);

private:
    Millis now_{0};
};

}  // namespace velmora::test
