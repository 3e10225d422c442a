#include "server/log/log_writer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace velmora::server {

QString stamped(const QDateTime& time, const QString& line) {
    return time.toString(Qt::ISODate) + " " + line;
}

LogWriter::LogWriter(int descriptor, std::size_t capacity)
    : descriptor_(descriptor), capacity_(capacity), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this] { run(); });
}

LogWriter::~LogWriter() {
    stop();
    if (wake_ >= 0) close(wake_);
}

void LogWriter::write(const QString& line) {
    std::string bytes = line.toStdString();
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; }, '?');
    bytes += '\n';
    {
        const std::lock_guard lock(mutex_);
        if (stopping_ || bytes_ + bytes.size() > capacity_) {
            ++lost_;
            // After the stop, nothing more is written: not even that.
            if (!stopping_) countLost(lines_, 1);
            return;
        }
        bytes_ += bytes.size();
        lines_.push_back({.line = std::move(bytes)});
    }
    queued_.notify_one();
}

void LogWriter::stop(Millis within) {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        deadline_ = std::min(deadline_, Steady::now() + within);
    }
    queued_.notify_one();
    if (wake_ >= 0) eventfd_write(wake_, 1);
    // A stop from another thread meanwhile has only hastened this one, and waits here until the thread has ended.
    const std::lock_guard joining(joining_);
    if (thread_.joinable()) thread_.join();
}

std::uint64_t LogWriter::lost() const {
    const std::lock_guard lock(mutex_);
    return lost_;
}

void LogWriter::run() {
    // A write to a pipe whose reader has gone is then EPIPE, never a signal that ends the program; and the process's
    // signals go to its other threads.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);

    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return !lines_.empty() || stopping_; });
        if (lines_.empty()) return;
        std::vector<Entry> entries = std::exchange(lines_, {});
        bytes_ = 0;
        if (unwritten_) {
            // Lost before every line of the batch.
            if (entries.front().lost > 0) {
                unwritten_->lost += entries.front().lost;
                entries.front() = std::move(*unwritten_);
            } else {
                entries.insert(entries.begin(), std::move(*unwritten_));
            }
            unwritten_.reset();
        }
        lock.unlock();
        // Later than every line of the batch, and earlier than every line queued after it: the time of a loss in it.
        const QDateTime taken = QDateTime::currentDateTime();

        // A line that was cut off is ended first, so that the next stands on a line of its own.
        std::string batch(midLine_ ? 1 : 0, '\n');
        std::vector<std::size_t> ends;
        ends.reserve(entries.size());
        for (const Entry& entry : entries) {
            batch += entry.lost > 0 ? said(entry) : entry.line;
            ends.push_back(batch.size());
        }
        const std::size_t written = send(batch);
        if (written == batch.size()) {
            midLine_ = false;
        } else if (written > 0) {
            midLine_ = batch[written - 1] != '\n';
        }
        // The entries that did not reach their end are lost, the one that was cut off among them: a line, or the
        // lines that a line about lost ones stood for.
        std::uint64_t unwritten = 0, unsaid = 0;
        QDateTime since = taken;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (ends[i] <= written) continue;
            if (unwritten + unsaid == 0 && entries[i].lost > 0) since = entries[i].since;
            if (entries[i].lost > 0) {
                unsaid += entries[i].lost;
            } else {
                ++unwritten;
            }
        }

        lock.lock();
        lost_ += unwritten;
        if (unwritten + unsaid > 0) unwritten_ = Entry{.lost = unwritten + unsaid, .since = since};
    }
}

void LogWriter::countLost(std::vector<Entry>& entries, std::uint64_t count) {
    if (entries.empty() || entries.back().lost == 0) {
        entries.push_back({.since = QDateTime::currentDateTime()});
    }
    entries.back().lost += count;
}

std::string LogWriter::said(const Entry& lost) {
    return stamped(lost.since, QString("Lost %1 %2 of the log, which it could not take")
                                   .arg(lost.lost)
                                   .arg(lost.lost == 1 ? "line" : "lines"))
               .toStdString() +
           '\n';
}

std::size_t LogWriter::send(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        if (!awaitRoom()) return written;
        // No more than a pipe takes at once when it has room, so that the write itself never waits.
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - written, PIPE_BUF);
        const ssize_t done = ::write(descriptor_, bytes.data() + written, chunk);
        if (done > 0) {
            written += static_cast<std::size_t>(done);
        } else if (done < 0 && errno != EINTR && errno != EAGAIN) {
            return written;
        }
    }
    return written;
}

bool LogWriter::awaitRoom() {
    for (;;) {
        Steady::time_point deadline;
        {
            const std::lock_guard lock(mutex_);
            deadline = deadline_;
        }
        int timeout = -1;
        if (deadline != Steady::time_point::max()) {
            const auto left = std::chrono::ceil<Millis>(deadline - Steady::now());
            if (left <= 0ms) return false;
            timeout = static_cast<int>(std::min<Millis::rep>(left.count(), INT_MAX));
        }
        pollfd waits[] = {{.fd = descriptor_, .events = POLLOUT, .revents = 0},
                          {.fd = wake_, .events = POLLIN, .revents = 0}};
        const int ready = poll(waits, wake_ >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) return true;  // the write says what is wrong
        if (waits[1].revents & POLLIN) {
            eventfd_t ignored = 0;
            eventfd_read(wake_, &ignored);
        }
        // An error or a hang-up is room as well: the write then fails at once, and says why.
        if (waits[0].revents != 0) return true;
    }
}

}  // namespace velmora::server
