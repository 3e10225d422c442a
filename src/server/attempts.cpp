#include "server/attempts.h"

#include "server/limits.h"

namespace velmora::server {

bool Attempts::exhausted(const QString& who) const {
    const auto found = counts_.find(who);
    return found != counts_.end() && found->second >= allowed_;
}

void Attempts::count(const QString& who) {
    // The period runs from the first try that made the count, even when a try has been forgiven since.
    const auto [entry, first] = counts_.try_emplace(who, 0);
    ++entry->second;
    if (first) clock_.after(limits::kAttemptPeriod, life_, [this, who] { counts_.erase(who); });
}

void Attempts::forgive(const QString& who) {
    if (const auto found = counts_.find(who); found != counts_.end() && found->second > 0) --found->second;
}

}  // namespace velmora::server
