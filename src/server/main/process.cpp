#include "server/main/process.h"

#include <QSocketNotifier>
#include <csignal>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

namespace velmora::server {
namespace {

/// A signal handler may do next to nothing, so it writes to a pipe that the event loop watches.
int signalPipe[2];

void noteSignal(int) {
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], "", 1);
}

}  // namespace

void onTermination(QObject& owner, std::function<void()> action) {
    if (::pipe(signalPipe) != 0) throw std::runtime_error("cannot watch for signals");
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, &owner, [notifier, action = std::move(action)] {
        notifier->setEnabled(false);
        action();
    });
    std::signal(SIGTERM, noteSignal);
    std::signal(SIGINT, noteSignal);
}

void allowManyConnections() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace velmora::server
