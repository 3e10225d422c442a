/*
 * Soaks a four-seat Belote game offline, one match from seed 3, with players that each misbehave
 * in one chosen way, and checks that the report counts that trouble under the right heading. An
 * ordinary player takes part too, held to a time limit too short for a match.
 */
#include "support/soak/simulation.h"

#include <gmock/gmock.h>

#include "games/belote/player/belote_player.h"
#include "support/printers.h"

namespace velmora::test {
namespace {

using namespace testing;
using belote::BelotePlayer;

template <class Player>
SoakReport soakWith(Millis longestMatch = 3h) {
    return soakOffline({"Belote", 4, makePlayer<Player>, longestMatch}, 1, 3);
}

struct Sleeper : BelotePlayer {
    using BelotePlayer::BelotePlayer;
    // With no seat making a move the match never finishes, which the report counts as one stall.
    void act() override {}
};

struct Complainer : BelotePlayer {
    using BelotePlayer::BelotePlayer;
    void check() override {
        expect(!game().state().m_rez, "nothing is scored");
        // The name stays the same however the count changes, so differing counts clash as a
        // desync.
        witness("the rows", QString::number(game().m_orez().orez().size()));
    }
    int fallbacks() const override { return 2; }
};

struct Fumbler : BelotePlayer {
    using BelotePlayer::BelotePlayer;
    void act() override { click("No such button"); }
};

TEST(Simulation, NoticesATableThatStopsOrNeverEnds) {
    // A match cut off by its time limit is reported as a stall too, just like one where nobody
    // moves.
    for (const SoakReport& report : {soakWith<Sleeper>(), soakWith<BelotePlayer>(1min)}) {
        EXPECT_EQ(report.json(), R"({"finished": 0, "stalls": 1, "violations": 0, "fallbacks": 0, "desyncs": 0})");
        EXPECT_TRUE(report.findings.value(0).startsWith("seed 3: stall"));
    }
}

TEST(Simulation, CountsWhatItsPlayersFindAndDoesSoAgainForTheSameSeed) {
    const SoakReport report = soakWith<Complainer>();
    EXPECT_EQ(report.finished, 1);
    EXPECT_GT(report.violations, 0);
    EXPECT_GT(report.desyncs, 0);
    EXPECT_EQ(report.fallbacks, 2);
    EXPECT_FALSE(report.passed(1));
    // The findings must agree in text and order, or a seed from a report could not be used to
    // replay its trouble.
    EXPECT_EQ(soakWith<Complainer>().findings, report.findings);

    // The failed click must come back as one violation in the report, not as an exception that
    // ends the test.
    EXPECT_EQ(soakWith<Fumbler>().violations, 1);
}

}  // namespace
}  // namespace velmora::test
