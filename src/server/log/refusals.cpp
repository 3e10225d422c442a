#include "server/log/refusals.h"

#include <algorithm>

namespace velmora::server {
namespace {

/// What a summed line says that each refusal of the kind did.
QString deed(Refusals::Kind kind) {
    switch (kind) {
        case Refusals::Kind::LogIn: return "failed to log in";
        case Refusals::Kind::LogInTurnedAway: return "was turned away at the login";
        case Refusals::Kind::Registration: return "failed to register";
        case Refusals::Kind::Crowd: return "was one connection too many";
        case Refusals::Kind::SentAway: return "was sent away";
        case Refusals::Kind::GameTls: return "failed to open TLS on the game port";
        case Refusals::Kind::WebTls: return "failed to open TLS on the web port";
        case Refusals::Kind::WebRequest: return "sent a malformed request to the web port";
        case Refusals::Kind::Proxy: return "was refused as a proxy";
        // Apart from the failed logins, which a jail counts: the client is not to blame.
        case Refusals::Kind::Busy: return "was turned away while the accounts were busy";
        // Not "says", so that no line that a client sends can pass for a sum.
        case Refusals::Kind::Says: return "said";
    }
    return {};
}

}  // namespace

void Refusals::refuse(const QString& address, Kind kind, const QString& what) {
    Key key{address, kind};
    if (const auto found = repeats_.find(key); found != repeats_.end()) {
        ++found->second.count;
        return;
    }
    write(address + " " + what);
    repeats_.emplace(key, Repeats{.since = clock_.now()});
    clock_.after(kPeriod, life_, [this, key] { sum(key); });
}

void Refusals::sumUp() {
    for (const auto& [key, repeats] : repeats_) {
        if (repeats.count > 0) writeSum(key, repeats);
    }
    repeats_.clear();
    life_.renew();
}

void Refusals::sum(const Key& key) {
    const auto found = repeats_.find(key);
    if (found == repeats_.end()) return;
    if (found->second.count == 0) {
        repeats_.erase(found);
        return;
    }
    writeSum(key, found->second);
    found->second = {.since = clock_.now()};
    clock_.after(kPeriod, life_, [this, key] { sum(key); });
}

void Refusals::writeSum(const Key& key, const Repeats& repeats) const {
    // A period cut short by the stop says how long it lasted; a timer's few milliseconds late are not a second.
    const auto seconds =
        std::max<long long>(1, std::chrono::round<std::chrono::seconds>(clock_.now() - repeats.since).count());
    write(QString("%1 %2 %3 more %4 in %5 s")
              .arg(key.first, deed(key.second))
              .arg(repeats.count)
              .arg(repeats.count == 1 ? "time" : "times")
              .arg(seconds));
}

void Refusals::write(const QString& line) const {
    if (log_) log_(line);
}

}  // namespace velmora::server
