#include "server/attempts.h"

#include "server/limits.h"

namespace velmora::server {

bool Attempts::exhausted(const QString& who) const {
    const auto found = counts_.find(who);
    return found != counts_.end() && found->second >= allowed_;
}

void Attempts::count(const QString& who) {
    if (++counts_[who] == 1) clock_.after(limits::kAttemptPeriod, life_, [this, who] { counts_.erase(who); });
}

}  // namespace velmora::server
