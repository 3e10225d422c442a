#include "games/table/seating.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kNewestKnownVersion = 427;

}  // namespace

bool Seating::hasAudience() const {
    return seatedOnline() && (!Server || HaveWatch || std::ranges::any_of(others(), [&](Seat s) { return POP[s]; }));
}

// Watchers count too: a host who has only the computers left, and has gone away, would leave them before a table
// that never moves. Only while they are there: a host who is left alone plays at his own pace again.
bool Seating::hasCompany(bool watched) const {
    return seatedOnline() &&
           (!Server || watched || std::ranges::any_of(others(), [&](Seat s) { return POP[s] || wait_opplayers[s]; }));
}

bool Seating::IsReadyPlayers() const {
    return std::ranges::all_of(others(), [&](Seat seat) { return !POP[seat] || PG[seat]; });
}

int Seating::GetMinVersion() const {
    int lowest = kNewestKnownVersion;
    for (const Seat seat : all()) lowest = std::min(lowest, uversion[seat]);
    return lowest;
}

void Seating::rename(Seat seat, const QString& name) {
    if (Name[seat] != name) profiles[seat] = {};
    Name[seat] = name;
}

void Seating::SetPlayerCash(const QString& name, double amount) {
    for (const Seat seat : all()) {
        if (Name[seat] == name) cash[seat] = amount;
    }
}

void Seating::setProfile(Seat seat, const PlayerProfile& profile) {
    profiles[seat] = profile;
    usex[seat] = profile.usex;
    uversion[seat] = profile.uversion;
    if (profile.usex != Sex::NotGiven) pls[seat] = profile.usex == Sex::Woman ? Voice::Woman : Voice::Man;
}

}  // namespace velmora
