#include "support/soak/simulation.h"

#include <QCoreApplication>

namespace velmora::test {
namespace {

/// Enough for the way from one match to the next to be played, and few enough to find a fault again at once.
constexpr int kMatchesAtATable = 5;
/// Longer than any pause.
constexpr Millis kLongestSilence = 5min;

}  // namespace

Simulation::Participant& Simulation::addClient(const std::function<void(Device&, Configuration&)>& prepare) {
    Participant& participant = participants_.emplace_back(clock_, random_.nextSeed());
    Configuration configuration = testConfiguration(random_.RandNumber(2) == 1 ? Platform::Web : Platform::Android);
    if (prepare) prepare(participant.device, configuration);

    TestClient& client = participant.client.emplace(participant.device, std::move(configuration));
    // The items are kept up to date as ever, but nobody looks at their pixels.
    client.app.view.setUpdatesEnabled(false);
    return participant;
}

void Simulation::sitDown(Participant& participant, Seat place) {
    participant.player = game_.player({participant.client.value(), referee_, random_.nextSeed(), place});
}

Simulation::Participant& Simulation::addOfflinePlayer() {
    Participant& participant = addClient();
    participant.client->startGame(game_.code, game_.variant);
    sitDown(participant);
    return participant;
}

void Simulation::remove(Participant& participant) {
    if (participant.player) referee_.report.fallbacks += participant.player->fallbacks();
    participants_.remove_if([&](const Participant& each) { return &each == &participant; });
}

SoakReport Simulation::play(int matches) {
    matchBegan_ = clock_.now();
    int fallbacks = 0;
    // What is thrown is logged, and so counts as a violation.
    guarded("Simulation", [&] {
        while (referee_.report.finished < matches) {
            playRound();
            countMatches();
            if (const auto where = stalledAt()) {
                referee_.stall(*where);
                break;
            }
        }
        for (const Participant& each : participants_) fallbacks += each.player ? each.player->fallbacks() : 0;
    });

    SoakReport report = referee_.report;
    report.fallbacks += fallbacks;
    return report;
}

void Simulation::playRound() {
    clock_.advance(TablePlayer::kTurn);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (betweenTurns) betweenTurns();
    for (Participant& each : participants_) {
        if (each.player) each.player->takeTurn();
    }
}

void Simulation::countMatches() {
    for (const Participant& each : participants_) {
        const int recorded = each.player ? each.player->matchesRecorded() : 0;
        if (recorded <= referee_.report.finished) continue;
        referee_.report.finished = recorded;
        matchBegan_ = clock_.now();
    }
}

std::optional<QString> Simulation::stalledAt() const {
    const bool endless = clock_.now() - matchBegan_ > game_.longestMatch;
    QStringList positions;
    for (const Participant& each : participants_) {
        if (!each.player) continue;
        if (!endless && clock_.now() - each.player->lastChange() <= kLongestSilence) return std::nullopt;
        positions << each.player->lastPosition();
    }
    return (endless ? "the match does not end, at " : "nothing moves, at ") + positions.join(" / ");
}

SoakReport soakOffline(const SoakGame& game, int matches, std::uint64_t seed) {
    SoakReport total;
    for (int left = matches; left > 0; left -= kMatchesAtATable, ++seed) {
        Simulation table(game, seed);
        const bool started = guarded("Simulation", [&] { table.addOfflinePlayer(); });
        SoakReport report = started ? table.play(std::min(left, kMatchesAtATable)) : table.referee().report;
        for (QString& finding : report.findings) finding.prepend(QString("seed %1: ").arg(seed));
        total += report;
    }
    return total;
}

}  // namespace velmora::test
