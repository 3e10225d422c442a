#pragma once

#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"

namespace velmora::server {

/// A line of the log as it is written: the local time, a space, and the line.
QString stamped(const QDateTime& time, const QString& line);

/// Writes the log to a descriptor (the server's standard output) on a thread of its own, so that a reader of the log
/// that stalls or goes away never holds up the game's loop. Lines wait in a queue of a bounded size; a line that comes
/// while it is full is counted and dropped, never waited for, as is a line that cannot be written (its reader has
/// gone: EPIPE, or the disk is full). A line says how many were lost where they were lost: after every line queued
/// before the first of them, before every line queued after, stamped with the time of the loss.
///
/// `write` may be called from any thread; it takes a lock only to queue the line.
class LogWriter {
public:
    /// What the queue may hold: enough for a burst of some thousands of lines while a reader catches up.
    static constexpr std::size_t kCapacity = 1024 * 1024;

    explicit LogWriter(int descriptor, std::size_t capacity = kCapacity);
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;
    /// Stops, if `stop` was not called, giving the queue `kTimeToFinish`.
    ~LogWriter();

    /// Queues a stamped line; a line break in it is written as "?", so that it stays one line.
    void write(const QString& line);

    /// Writes what is queued, for at most `within`, and ends the thread; the lines that it could not write by then
    /// are lost. Lines written later are dropped. From any thread, and more than once: each returns once the thread
    /// has ended, by the earliest time that any of them gave.
    void stop(Millis within = kTimeToFinish);

    int descriptor() const { return descriptor_; }

    /// The lines lost so far.
    std::uint64_t lost() const;

    static constexpr Millis kTimeToFinish = 2s;

private:
    using Steady = std::chrono::steady_clock;

    void run();
    /// Writes all of `bytes` unless the descriptor fails or the stop's time is up; how many bytes it wrote.
    std::size_t send(const std::string& bytes);
    /// Waits until the descriptor takes bytes; false if the stop's time ran out first.
    bool awaitRoom();

    const int descriptor_;
    const std::size_t capacity_;
    /// Wakes a wait for room when the stop sets its time.
    const int wake_;

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    /// A line as it is written, or in its place a run of lost lines, which the line that says so stands for.
    struct Entry {
        std::string line;
        std::uint64_t lost = 0;
        QDateTime since;  ///< Of a run of lost lines: when the first was lost.
    };

    /// Counts a lost line in a run of them at the end of `entries`, or begins one there.
    static void countLost(std::vector<Entry>& entries, std::uint64_t count);
    /// Renders a run of lost lines as its line.
    static std::string said(const Entry& lost);

    std::vector<Entry> lines_;
    /// Lines that the log could not take, which the next batch begins with: a line about them alone would fail again.
    std::optional<Entry> unwritten_;
    std::size_t bytes_ = 0;
    std::uint64_t lost_ = 0;
    bool stopping_ = false;
    Steady::time_point deadline_ = Steady::time_point::max();

    bool midLine_ = false;  ///< A line was cut off: the next write ends it first. The writer's thread alone.
    std::mutex joining_;    ///< Held by a stop while it ends the thread.
    std::thread thread_;
};

}  // namespace velmora::server
