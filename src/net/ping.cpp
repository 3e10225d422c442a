/*
 * Times a round trip by the clock's place in the minute, with one ping under way at a time.
 */
#include "net/ping.h"

#include "protocol/message.h"

namespace velmora {
namespace {

constexpr int kMinute = 60'000;

}  // namespace

void Ping::SendIndikatomer() {
    if (std::exchange(unanswered_, true)) return;
    connector_.sentDataToServ(protocol::message("J|", timeOfMinute()));
}

void Ping::echoed(int sentAt) {
    // Adding a minute survives the wrap: sent at 59,900 and echoed at 150 gives 250. A delay of a
    // minute or more loses its whole minutes.
    delay_ = (timeOfMinute() - sentAt % kMinute + kMinute) % kMinute;
    unanswered_ = false;
}

int Ping::timeOfMinute() const {
    return clock_.localTime().time().msecsSinceStartOfDay() % kMinute;
}

}  // namespace velmora
