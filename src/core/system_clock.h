#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "core/clock.h"

namespace velmora {

/// Real time, on Qt's event loop. It wakes the program only when something is due.
class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override { dropPending(); }

    Millis now() const override { return Millis(sinceStart_.elapsed()); }
    QDateTime localTime() const override { return QDateTime::currentDateTime(); }

private:
    void dueEarlier() override;
    void setAlarm(bool justRang);

    QElapsedTimer sinceStart_;
    QTimer alarm_;
    bool running_ = false;
};

}  // namespace velmora
