#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace velmora {

/// Writes one trace line. These show on the console with QT_LOGGING_RULES=velmora.debug=true. Never pass a password.
void traceOut(const QString& text);

/// Writes an error line, which always shows: "ГРЕШКА" (error), the place and what went wrong.
void traceError(const QString& place, const QString& what);

/// Runs `action` and logs its failure. For the ways into the program (timers, input, messages, loads), since no
/// exception may cross Qt's event loop. False if it failed.
template <class Action>
bool guarded(const char* place, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        traceError(QString::fromUtf8(place), QString::fromUtf8(error.what()));
        return false;
    }
}

/// Hears every line for as long as it lives: the debug console, and tests.
class TraceListener {
public:
    using Callback = std::function<void(const QString& line, bool isError)>;

    explicit TraceListener(Callback callback);
    TraceListener(const TraceListener&) = delete;
    TraceListener& operator=(const TraceListener&) = delete;
    ~TraceListener();

private:
    Callback callback_;
};

}  // namespace velmora
