#pragma once

namespace velmora::test {

/// Qt paints large areas on the threads of its global pool, and the application's end stops them. A stopped thread
/// may still be on its way out when the process ends, though. Qt's library deletes, in its finalizer, the key by which
/// an ending thread gives back its share of Qt's per-thread bookkeeping, and that finalizer runs before the leak
/// check's: a thread that ends after it keeps its share for good, and the check, now and then on a busy machine,
/// reports that share as lost.
///
/// So a program under test declares one of these before its application: once the application is gone, it waits
/// until those threads have left the process, for a minute at most.
class PooledThreadsGuard {
public:
    PooledThreadsGuard() = default;
    PooledThreadsGuard(const PooledThreadsGuard&) = delete;
    PooledThreadsGuard& operator=(const PooledThreadsGuard&) = delete;
    ~PooledThreadsGuard();
};

}  // namespace velmora::test
