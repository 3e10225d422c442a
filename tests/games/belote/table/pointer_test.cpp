#include <gmock/gmock.h>

#include "games/belote/player/belote_player.h"
#include "games/belote/view/score_belot_window.h"
#include "games/cards/common_score_window.h"
#include "games/cards/details_santase_window.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora::belote {
namespace {

using namespace testing;

class BeloteByPointer : public TestWithParam<Platform> {};

// The whole client with the real plugin; the player has nothing but moves, presses and releases on its view.
TEST_P(BeloteByPointer, ADealIsPlayedAndScoredAndTheNextBegins) {
    const test::TraceLog log;
    test::ManualClock clock;
    test::Device device(clock, 7);
    test::TestClient client(device, test::testConfiguration(GetParam()));
    client.app.kit.windows.removeAllWindows();
    client.app.kit.windows.CreateWindow("Belote");
    client.click("Local Game");
    client.awaitGame();

    test::Referee referee;
    BelotePlayer player({client, referee});
    const DealState& now = player.game().state();
    player.playUntil([&] { return now.m_rez.has_value(); });
    player.takeTurn();
    if (client.openWindows().contains(DetailsSantaseWindow::kId)) client.click("OK");
    if (client.openWindows().contains(ScoreBelotWindow::kId)) client.click("OK");
    const auto [us, them] = now.m_rez->m_crez;

    ASSERT_THAT(client.openWindows(), ElementsAre(CommonScoreWindow::kId));
    const QString score = QString("%1 - %2").arg(us).arg(them);
    EXPECT_THAT(test::labelsOf(*client.top()),
                Contains(ResultOf([&](auto text) { return text.endsWith(score); }, true)));

    client.click("OK");
    EXPECT_EQ(now.Faza, Phase::FirstDealing);
    EXPECT_THAT(player.game().m_orez().orez(), ElementsAre(ElementsAre(us, them)));
    EXPECT_THAT(referee.report.findings, IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_THAT(device.server.takeSent(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InBothModes, BeloteByPointer, Values(Platform::Web, Platform::Android));

}  // namespace
}  // namespace velmora::belote
