#include <gmock/gmock.h>

#include "games/belote/player/belote_player.h"
#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "games/belote/view/score_belot_window.h"
#include "games/belote/view/words.h"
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

// A phone held upright, and a window of that size. The user passes whenever he is asked to bid and declares what he is
// offered. Meanwhile he presses his cards now and then, a single press each time, whether or not it is his turn; each
// press on a card that he may play plays it. He plays the match's first deal, which some seeds throw in when all four
// pass and deal anew, closes its score windows, and chooses his first card of the next.
TEST_P(BeloteByPointer, TheFirstTricksTakeSinglePressesAtAPhonesSize) {
    const test::TraceLog log;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::ManualClock clock;
        test::Device device(clock, seed);
        Configuration configuration = test::testConfiguration(GetParam());
        configuration.stageSize = QSize(412, 915);
        test::TestClient client(device, configuration);
        client.app.kit.windows.removeAllWindows();
        client.app.kit.windows.CreateWindow("Belote");
        client.click("Local Game");
        auto& game = dynamic_cast<Belot4&>(client.awaitGame());
        const DealState& now = game.state();
        // The user can press only the cards that he sees: the whole hand lies inside the window.
        const QRectF lastCard(CardsPos(handSlot(kOwnSeat, kHandSize)), kCardSize);
        ASSERT_TRUE(client.app.kit.stage.rect().contains(client.onTable(lastCard.bottomRight())))
            << "the hand runs past the window's edge";
        const auto ownCardChosen = [&] {
            return now.Faza == Phase::Play && (now.held || std::ssize(now.deal->cardsOf(kOwnSeat)) < kHandSize);
        };

        Random user(seed);
        const Millis end = clock.now() + 10min;
        int scoredDeal = 0;
        while (!scoredDeal || now.number == scoredDeal || !ownCardChosen() || now.held) {
            if (now.m_rez) scoredDeal = now.number;
            ASSERT_LT(clock.now(), end) << "the next deal's first trick never came to the user";
            // Never two presses so close that they make a double one.
            clock.advance(300ms + 100ms * user.RandNumber(10));
            const QString window = client.top() ? client.top()->name() : QString();
            if (window == NaddavaneBelotWindow::kId) {
                client.user().click(*client.top(), Words(*client.app.languages.current()).bid(Bid::Pass));
            } else if (!window.isEmpty()) {
                client.click(window == AnnouncementBelotWindow::kId ? "Ok" : "OK");
            } else if (now.deal) {
                const int place = user.RandNumber(kHandSize);
                const std::vector<int> legal =
                    game.awaited() == Awaited::OwnMove ? now.deal->legalPlaces() : std::vector<int>{};
                const auto held = std::ssize(now.deal->cardsOf(kOwnSeat));
                client.user().click(client.onTable(QRectF(CardsPos(handSlot(kOwnSeat, place)), kCardSize).center()));
                if (std::ranges::find(legal, place) != legal.end()) {
                    ASSERT_TRUE(now.held || std::ssize(now.deal->cardsOf(kOwnSeat)) < held)
                        << "a single press on card " << place << " did nothing";
                }
            }
        }
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InBothModes, BeloteByPointer, Values(Platform::Web, Platform::Android));

}  // namespace
}  // namespace velmora::belote
