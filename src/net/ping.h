#pragma once

#include "core/clock.h"
#include "net/socket_connector.h"

namespace velmora {

/// Measures the delay to the server: it echoes the time of the minute that it is sent.
class Ping {
public:
    Ping(SocketConnector& connector, const Clock& clock) : connector_(connector), clock_(clock) {}

    /// Sends a ping, unless one is still unanswered.
    void SendIndikatomer();
    void echoed(int sentAt);

    /// A new connection owes no answer to the old one's ping.
    void forgetUnanswered() { unanswered_ = false; }

    /// The last delay that was measured, in milliseconds below a minute; 0 before the first.
    int last_ping_dif() const { return delay_; }

private:
    int timeOfMinute() const;

    SocketConnector& connector_;
    const Clock& clock_;
    bool unanswered_ = false;
    int delay_ = 0;
};

}  // namespace velmora
