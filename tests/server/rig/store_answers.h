#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "server/accounts/threaded_account_store.h"

namespace velmora::test {

/// The loop of a test that talks to a store: what the store hands back waits here, in the order in which it came,
/// until the test runs it. Made before the store, and ended after it.
class StoreAnswers {
public:
    server::AccountStore::Post post();

    /// Waits until the store has handed something back, and runs it.
    void runNext();

    /// Runs what has been handed back so far, waiting for nothing.
    void runWaiting();

    /// Runs what the store hands back until each call made of it has been answered.
    void settle(const server::ThreadedAccountStore& store);

    /// The answer to the one call that `ask` makes, given the way to answer it.
    template <class Value, class Ask>
    Value of(Ask ask) {
        std::optional<Value> answer;
        ask([&answer](Value value) { answer = std::move(value); });
        while (!answer) runNext();
        return std::move(*answer);
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> waiting_;
};

}  // namespace velmora::test
