/*
 * Plays whole deals of bridge through the client's own windows and checks what the result sheets
 * say. The start helper opens a variant as a local game, then playUntilOpen lets the player act
 * until a given result window is up. Expected values come from the game's own state and match, so
 * the sheet and the rules have to agree. After each test the referee, the log and the server's
 * sent list must all be empty.
 */
#include <set>

#include <gmock/gmock.h>

#include "games/bridge/player/bridge_player.h"
#include "games/bridge/view/result_bridge_rubber_window.h"
#include "games/bridge/view/result_duplicate_bridge_window.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora::bridge {
namespace {

using namespace testing;

/// The whole client with the real plugin; the player has nothing but moves, presses and releases on its view.
class BridgeByPointer : public TestWithParam<Platform> {
protected:
    void start(const QString& variant) {
        client.app.kit.windows.removeAllWindows();
        client.app.kit.windows.CreateWindow("Bridge");
        client.click(variant);
        client.click("Local Game");
        client.awaitGame();
    }

    template <class Window>
    Window& playUntilOpen() {
        player.playUntil([&] { return client.openWindows().contains(Window::kId); });
        // The cast is to a reference, so it throws std::bad_cast when the window on top is of
        // another class, even though one with the right id is open.
        return dynamic_cast<Window&>(*client.top());
    }

    void TearDown() override {
        EXPECT_THAT(referee.report.findings, IsEmpty());
        EXPECT_THAT(log.errors, IsEmpty());
        EXPECT_THAT(device.server.takeSent(), IsEmpty());
    }

    // Members are destroyed in reverse order, so the log, declared first, outlives the client and
    // player.
    const test::TraceLog log;
    test::ManualClock clock;
    test::Device device{clock, 7};
    test::TestClient client{device, test::testConfiguration(GetParam())};
    test::Referee referee;
    BridgePlayer player{{client, referee}};
};

int columnTotal(const DataGrid& grid, int column) {
    int total = 0;
    for (int row = 0; row < grid.rowCount(); ++row) total += grid.cell(row, column).toInt();
    return total;
}

TEST_P(BridgeByPointer, TheUserDeclaresDefendsAndLiesDownAsDummyAndTheSheetKeepsTheScore) {
    start("Rubber");
    std::set<int> cardsInADeal;
    // Ends once all three counts, 26, 13 and 0, have turned up. The cap of 40 deals keeps an
    // unlucky run from going on for ever.
    for (int deals = 0; cardsInADeal.size() < 3; ++deals) {
        ASSERT_LT(deals, 40);
        const int before = player.cardsPressed();
        const auto& sheet = playUntilOpen<ResultBridgeRubberWindow>();

        const Contract contract = player.game().state().deal->contract();
        // A declarer presses his own 13 cards and dummy's 13, a dummy presses none, and a defender
        // presses his 13.
        const int expected = contract.WhoPlay == kOwnSeat ? 26 : contract.Mor() == kOwnSeat ? 0 : 13;
        EXPECT_EQ(player.cardsPressed() - before, expected);
        cardsInADeal.insert(expected);

        const auto [us, them] = player.game().match().standing();
        // Without a score above zero, the two column checks would also hold for an empty sheet.
        EXPECT_GT(us + them, 0);
        EXPECT_EQ(columnTotal(sheet.above(), 0) + columnTotal(sheet.below(), 0), us);
        EXPECT_EQ(columnTotal(sheet.above(), 1) + columnTotal(sheet.below(), 1), them);
        client.click("OK");
    }
}

TEST_P(BridgeByPointer, ABoardIsListedAndOpenCardsEndWithIt) {
    start("Duplicate Bridge");
    const DataGrid& boards = playUntilOpen<ResultDuplicateBridgeWindow>().grid();
    ASSERT_EQ(boards.rowCount(), 8);
    EXPECT_EQ(boards.cell(0, 1).toInt() - boards.cell(0, 2).toInt(), player.game().match().imp_result.impove());
    EXPECT_THAT(boards.cell(0, 3).toStdString(), EndsWith(" Imps"));
    // Only one board has been played, so the second row is still blank.
    EXPECT_EQ(boards.cell(1, 1), "");
    client.click("OK");
    EXPECT_EQ(player.game().match().BroiIgri, 2);

    // The player checks that the third board's hands are hidden again.
    player.playUntil([&] { return player.game().state().Faza == Phase::ShowingDeal; });
    client.user().key(Qt::Key_F8);
    // The fallback is the opposite of the expected value here and again below, so a key that was
    // not written fails the check.
    EXPECT_EQ(device.profile.GetProfileInt("dm_Open Cards", 0), 1);
    player.playUntil([&] { return player.game().state().Faza == Phase::OpeningLead; });
    EXPECT_EQ(device.profile.GetProfileInt("dm_Open Cards", 1), 0);
}

INSTANTIATE_TEST_SUITE_P(InBothModes, BridgeByPointer, Values(Platform::Web, Platform::Android));

}  // namespace
}  // namespace velmora::bridge
