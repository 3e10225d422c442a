/*
 * Each line goes to the Qt logging category first and then, in the same call, to the callbacks in
 * a process-wide list. A TraceListener puts the address of its own callback in that list when it
 * is built and takes it out when it is destroyed.
 */
#include "core/log.h"

#include <QLoggingCategory>
#include <vector>

namespace velmora {
namespace {

Q_LOGGING_CATEGORY(trace, "velmora", QtInfoMsg)

std::vector<const TraceListener::Callback*> listeners;

void tellListeners(const QString& line, bool isError) {
    // The size is read again on each turn and elements are reached by index, so a callback may
    // create a listener even if the vector then reallocates.
    for (std::size_t i = 0; i < listeners.size(); ++i) (*listeners[i])(line, isError);
}

}  // namespace

void traceOut(const QString& text) {
    qCDebug(trace).noquote() << text;
    tellListeners(text, false);
}

void traceError(const QString& place, const QString& what) {
    const QString line = "ГРЕШКА :: " + place + " :: " + what;
    qCWarning(trace).noquote() << line;
    tellListeners(line, true);
}

TraceListener::TraceListener(Callback callback) : callback_(std::move(callback)) {
    listeners.push_back(&callback_);
}

TraceListener::~TraceListener() {
    std::erase(listeners, &callback_);
}

}  // namespace velmora
