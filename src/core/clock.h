#pragma once

#include <QDateTime>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "core/lifetime.h"

namespace velmora {

using Millis = std::chrono::milliseconds;
using namespace std::chrono_literals;

/// The period of the fast tick and of every animation.
inline constexpr Millis kFrame = 16ms;

/// All time in the program: timers, fades and delays run on a clock, so that a test can play a match in moments.
/// A subclass says what time it is and calls runDue() when something is due.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock();

    /// The time since some fixed moment; it never goes back.
    virtual Millis now() const = 0;

    /// The date and the time of day, as the user would tell them.
    virtual QDateTime localTime() const = 0;

    /// Runs `action` once, `delay` from now, unless its owner is gone by then. Never from inside this call.
    void after(Millis delay, Lifetime::Watch owner, std::function<void()> action);
    void after(Millis delay, const Lifetime& owner, std::function<void()> action) {
        after(delay, owner.watch(), std::move(action));
    }

    /// Deletes an object once the call that is running, which may be the object's own, has returned.
    template <class T>
    void deleteLater(std::unique_ptr<T> object) {
        doomed_.emplace_back(std::move(object));
        schedule(now(), [this] { runDeletions(); });
    }

    /// Deletes now what waits to be deleted: for an owner who is about to take away what those objects refer to.
    void runDeletions();

    /// Forgets all that waits, and so deletes what waits to be deleted. For shutting down in a known order.
    void dropPending();

protected:
    std::optional<Millis> nextDue() const;

    /// Runs what is due, earliest first. What these actions schedule waits for the next call.
    void runDue();

    /// The first due time has moved forward.
    virtual void dueEarlier() {}

private:
    friend class Timer;
    using Ticket = std::pair<Millis, std::uint64_t>;

    Ticket schedule(Millis due, std::function<void()> action);

    std::map<Ticket, std::function<void()>> pending_;
    std::deque<std::shared_ptr<void>> doomed_;
    std::uint64_t ticketsGiven_ = 0;
};

/// Calls back on a clock, once or again and again, until it is stopped or destroyed. The callback may do either.
class Timer {
public:
    Timer(Clock& clock, std::function<void()> onTick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    /// Ticks every `period`, counted from now.
    void start(Millis period);
    void startOnce(Millis delay);
    void stop();

    bool running() const { return ticket_.has_value(); }
    Millis period() const { return period_; }

private:
    void arm(Millis due);
    void tick();

    Clock& clock_;
    std::shared_ptr<std::function<void()>> onTick_;
    std::optional<Clock::Ticket> ticket_;
    Millis period_{0};
    bool repeats_ = false;
};

}  // namespace velmora
