/*
 * Plays a deal through the whole client using only the pointer, from the lobby to the score and on
 * into the next deal, once for each platform. Along the way a referee collects findings and a log
 * collects errors; both must be empty at the end, and so must the list of messages to the server.
 */
#include <gmock/gmock.h>

#include "games/santase/player/santase_player.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora::santase {
namespace {

using namespace testing;

class SantaseByPointer : public TestWithParam<Platform> {};

// The whole client with the real plugin; the player has nothing but moves, presses and releases on its view.
TEST_P(SantaseByPointer, ADealIsPlayedAndScoredAndTheNextBegins) {
    const test::TraceLog log;
    test::ManualClock clock;
    test::Device device(clock, 7);
    test::TestClient client(device, test::testConfiguration(GetParam()));
    client.app.kit.windows.removeAllWindows();
    client.app.kit.windows.CreateWindow("Schnapsen (66)");
    client.click("Local Game");
    client.awaitGame();

    test::Referee referee;
    SantasePlayer player({client, referee});
    const DealState& now = player.game().state();
    player.playUntil([&] { return now.open_rez_dlg; });
    // A copy, because the game goes on: the match score must be the same when the next deal
    // starts.
    const Score score = player.game().score();
    EXPECT_GT(std::ranges::max(score.m_orez), 0);
    for (const Seat seat : allSeats(kPlayers)) {
        EXPECT_THAT(test::labelsOf(*client.top()),
                    IsSupersetOf({QString::number(score.m_rez[seat]), QString::number(score.m_orez[seat])}));
    }

    // No trick is decided yet, which is true only of a fresh deal.
    player.playUntil([&] { return now.deal->position().hand == 0; });
    EXPECT_EQ(player.game().score().m_orez, score.m_orez);
    EXPECT_THAT(referee.report.findings, IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(device.server.takeSent(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InBothModes, SantaseByPointer, Values(Platform::Web, Platform::Android));

}  // namespace
}  // namespace velmora::santase
