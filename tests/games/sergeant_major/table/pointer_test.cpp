/*
 * Plays a whole local match through the user interface alone, with a player that acts on what it
 * sees and a referee that collects findings, on the web and on Android. The clock is a manual one,
 * so the hour allowed for the match is simulated time. After the match the recorded result is
 * compared with the score sheet, and the next match is started from the closing windows.
 */
#include <gmock/gmock.h>

#include "games/sergeant_major/player/sergeant_major_player.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora::sergeant_major {
namespace {

using namespace testing;

class SergeantMajorByPointer : public TestWithParam<Platform> {};

// The whole client with the real plugin; the player has nothing but moves, presses and releases on its view.
TEST_P(SergeantMajorByPointer, AMatchIsPlayedAndRecordedAndTheNextBegins) {
    const test::TraceLog log;
    test::ManualClock clock;
    test::Device device(clock, 7);
    test::TestClient client(device, test::testConfiguration(GetParam()));
    client.app.kit.windows.removeAllWindows();
    client.app.kit.windows.CreateWindow("Sergeant Major (3-5-8)");
    client.click("Local Game");
    client.awaitGame();

    test::Referee referee;
    SergeantMajorPlayer player({client, referee});
    const Blato& game = player.game();
    bool swapped = false;
    player.playUntil(
        [&] {
            // The exchange passes quickly, so it is noted whenever the condition is polled;
            // without it the match could pass without testing a swap.
            swapped |= game.state().Faza == Phase::OwnExchange && !game.state().deal->smiana_talon().empty();
            return player.matchesRecorded() == 1;
        },
        1h);
    EXPECT_TRUE(swapped);
    EXPECT_THAT(game.m_orez().orez(), SizeIs(15));
    EXPECT_THAT(device.profile.GetProfileString("Blato", {}).toStdString(),
                HasSubstr("> Player1 against Computer2 against Computer3 scoring : " +
                          joinScores(game.m_orez().totals(), " - ").toStdString()));

    client.click("OK");
    client.click("Yes");
    EXPECT_EQ(game.state().Faza, Phase::Dealing);
    EXPECT_THAT(game.m_orez().orez(), IsEmpty());
    EXPECT_THAT(referee.report.findings, IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    // A local game must not send the server anything, not even its result.
    EXPECT_THAT(device.server.takeSent(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InBothModes, SergeantMajorByPointer, Values(Platform::Web, Platform::Android));

}  // namespace
}  // namespace velmora::sergeant_major
