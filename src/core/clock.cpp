/*
 * Keeps delayed actions in a map ordered by due time and then by ticket number, so that actions
 * due at the same moment run in the order in which they were scheduled. runDue() takes out and
 * runs what is due; a Timer remembers the ticket of its one waiting entry and cancels by it.
 * Nothing here locks, so a clock and its timers belong to one thread.
 */
#include "core/clock.h"

#include <algorithm>

#include "core/log.h"

namespace velmora {

Clock::~Clock() {
    dropPending();
}

void Clock::after(Millis delay, Lifetime::Watch owner, std::function<void()> action) {
    schedule(now() + std::max(delay, 0ms), [owner = std::move(owner), action = std::move(action)] {
        if (owner.alive()) action();
    });
}

// One at a time, since an object that is deleted here stops its own timers.
void Clock::runDeletions() {
    while (!doomed_.empty()) {
        const auto object = std::move(doomed_.front());
        doomed_.pop_front();
    }
}

void Clock::dropPending() {
    runDeletions();
    while (!pending_.empty()) pending_.extract(pending_.begin());
}

std::optional<Millis> Clock::nextDue() const {
    if (pending_.empty()) return std::nullopt;
    return pending_.begin()->first.first;
}

void Clock::runDue() {
    // Actions scheduled during this call get higher numbers and are due no earlier than now. They
    // sort behind the older due ones, so stopping at the first of them skips nothing.
    const Ticket last{now(), ticketsGiven_};
    while (!pending_.empty()) {
        const Ticket first = pending_.begin()->first;
        if (first.first > last.first || first.second > last.second) return;
        // The entry leaves the map before it runs, so the action may schedule or cancel freely.
        const auto entry = pending_.extract(pending_.begin());
        guarded("Clock", entry.mapped());
    }
}

Clock::Ticket Clock::schedule(Millis due, std::function<void()> action) {
    const auto entry = pending_.emplace(Ticket{due, ++ticketsGiven_}, std::move(action)).first;
    if (entry == pending_.begin()) dueEarlier();
    return entry->first;
}

Timer::Timer(Clock& clock, std::function<void()> onTick)
    : clock_(clock), onTick_(std::make_shared<std::function<void()>>(std::move(onTick))) {}

void Timer::start(Millis period) {
    period_ = std::max(period, 1ms);
    repeats_ = true;
    arm(clock_.now() + period_);
}

void Timer::startOnce(Millis delay) {
    repeats_ = false;
    arm(clock_.now() + std::max(delay, 0ms));
}

void Timer::stop() {
    if (ticket_) clock_.pending_.erase(*ticket_);
    ticket_.reset();
}

void Timer::arm(Millis due) {
    stop();
    ticket_ = clock_.schedule(due, [this] { tick(); });
}

void Timer::tick() {
    const Millis due = std::exchange(ticket_, std::nullopt)->first;
    // Rearming before the callback lets the callback stop or restart the timer. With a period of
    // 16 ms and a tick due at 100, running at 105 gives 116, but running at 140 gives 156.
    if (repeats_) {
        // Keep the beat, but never make up for ticks that were missed while the machine slept.
        const Millis now = clock_.now();
        arm(due + period_ > now ? due + period_ : now + period_);
    }
    const auto onTick = onTick_;  // The callback may destroy this timer.
    (*onTick)();
}

}  // namespace velmora
