/*
 * Takes each game of a table through a full visit, offline and then as the host of an online
 * table, on both platforms. The rows hold what is expected, and the helpers of the fixture read
 * the real menus, windows and history out of one client. Each helper closes the windows it opened,
 * so the next step starts with none in the way.
 */
#include <QListWidget>

#include <gmock/gmock.h>

#include "support/client/test_client.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora::test {
namespace {

using testing::Combine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Values;

const QStringList kOptions{"Players Names", "Speed", "Cards", "Sound"};
const QStringList kInformation{"Web Site", "Statistics", "Author", "About The Game"};
const QStringList kCardGameOptions{"Players Names", "Open Cards", "Speed", "Cards", "Sound", "Automatic release"};
const QStringList kOnlineCardGameOptions{"Players Names", "Speed", "Cards", "Sound", "Automatic release"};
const QStringList kInformationWithScore{"Web Site", "Scoring", "Statistics", "Author", "About The Game"};

/// A game as the menus meet it.
struct Game {
    QString title;
    QString code;
    std::optional<int> variant;
    QStringList options;       ///< Offline; online there are no open cards.
    QStringList scoreWindows;  ///< What two presses of F9 open.
    // The one row that the statistics may list for the game, and also the key of its record in the
    // profile.
    QString history;
    QString rules;
};

// GoogleTest finds this by the type of its argument and prints the title in place of raw bytes.
void PrintTo(const Game& game, std::ostream* out) {
    *out << game.title.toStdString();
}

// Works on its own copy. Lists without "Open Cards", such as those of OKEY and Ludo, come back
// unchanged.
QStringList online(QStringList options) {
    options.removeOne("Open Cards");
    return options;
}

class EachGame : public testing::TestWithParam<std::tuple<Game, Platform>> {
protected:
    const Game& game() const { return std::get<0>(GetParam()); }

    QStringList items(const QString& menu) {
        QStringList names;
        const DropdownBtn& top = *client.app.menus.bar().getMenu(menu);
        for (int item = 0; item < top.getSubBtnsNumber(); ++item) names << top.getItemByNumb(item)->getIdName();
        return names;
    }

    // The second press tells the games apart: most still have one score window after it, OKEY has
    // two and Ludo none. The seat window is left out because it stands open at an online table and
    // has nothing to do with the score.
    QStringList scoreWindowsOfTwoPresses() {
        for (int press = 0; press < 2; ++press) client.user().key(Qt::Key_F9);
        QStringList opened = client.openWindows();
        opened.removeAll("selectPlayerWin");
        client.app.kit.windows.removeAllWindows();
        return opened;
    }

    QStringList listedHistory() {
        client.app.commands.run("Information", "Statistics");
        QStringList rows;
        // The statistics window must be on top and hold a list, as neither pointer is checked.
        const auto& list = *client.top()->content()->findChild<QListWidget*>();
        for (int row = 0; row < list.count(); ++row) rows << list.item(row)->text();
        client.app.kit.windows.removeAllWindows();
        return rows;
    }

    void TearDown() override { EXPECT_THAT(log.errors, IsEmpty()); }

    // Members are built in this order and destroyed in reverse. The log is there before the client
    // and outlasts it, the clock must precede the device that uses it, and the device the client.
    const TraceLog log;
    ManualClock clock;
    Device device{clock};
    TestClient client{device, testConfiguration(std::get<1>(GetParam()))};
};

TEST_P(EachGame, BringsItsMenuItemsWhileItIsLoadedAndAnswersThemWithItsOwnWindowsAndPages) {
    // All seven games have a record, so a history that failed to pick out its own would list more
    // than one row.
    for (const QString key : {"Belot4", "Santase", "Bridge Rubber", "Duplicate Bridge", "Blato", "OKEY", "Ludo"}) {
        device.profile.WriteProfileString(key, key + "w;");
    }
    client.startGame(game().code, game().variant);
    EXPECT_THAT(items("Options"), ElementsAreArray(game().options));
    EXPECT_THAT(items("Information"), ElementsAreArray(kInformationWithScore));
    EXPECT_THAT(scoreWindowsOfTwoPresses(), ElementsAreArray(game().scoreWindows));
    EXPECT_THAT(listedHistory(), ElementsAre(game().history));
    client.app.commands.run("Help", "Rules");
    EXPECT_THAT(device.web.opened, ElementsAre("https://velmora.test/htmlen/" + game().rules));

    client.app.commands.run("New Game", "Select a Game");
    EXPECT_THAT(client.openWindows(), ElementsAre("newGameWin"));
    EXPECT_THAT(items("Options"), ElementsAreArray(kOptions));
    EXPECT_THAT(items("Information"), ElementsAreArray(kInformation));

    // The table host waits in the seat window; he may ask for the score all the same, with the key.
    client.app.kit.windows.removeAllWindows();
    // The table needs a connection: the leave at the end is read from what the server was sent.
    client.app.connector.connectToServ({"host", 1}, {});
    device.server.accept();
    client.app.host.InitOnlineGame(
        {*findTitle(game().title), TableRole::Create, "", "", true, "General Room", "ann", 50});
    client.awaitGame();
    EXPECT_THAT(items("Options"), ElementsAreArray(online(game().options)));
    EXPECT_THAT(scoreWindowsOfTwoPresses(), ElementsAreArray(game().scoreWindows));
    EXPECT_THAT(listedHistory(), ElementsAre(game().history));

    device.server.takeSent();
    client.app.commands.run("New Game", "Select a Game");
    EXPECT_THAT(device.server.takeSent(), ElementsAre("*F|"));
    EXPECT_THAT(items("Options"), ElementsAreArray(kOptions));
}

INSTANTIATE_TEST_SUITE_P(
    InBothModes, EachGame,
    Combine(
        Values(
            Game{
                "Belote 4 Players", "Belote", 4, kCardGameOptions, {"CommonScoreWindow"}, "Belot4", "rules_belot4.php"},
            Game{"Schnapsen (66)",
                 "Schnapsen (66)",
                 {},
                 kCardGameOptions,
                 {"ScoreSantaseWindow"},
                 "Santase",
                 "rules_santase.php"},
            Game{"Bridge Rubber",
                 "Bridge",
                 1,
                 kCardGameOptions,
                 {"ResultBridgeRubberWindow"},
                 "Bridge Rubber",
                 "rules_bridge.php"},
            Game{"Duplicate Bridge",
                 "Bridge",
                 2,
                 kCardGameOptions,
                 {"ResultDuplicateBridgeWindow"},
                 "Duplicate Bridge",
                 "rules_bridge.php"},
            Game{"Sergeant Major (3-5-8)",
                 "Sergeant Major (3-5-8)",
                 {},
                 kCardGameOptions,
                 {"CommonScoreWindow"},
                 "Blato",
                 "rules_swamp.php"},
            // Each press shows the Okey score anew; Ludo keeps no score to show.
            Game{"OKEY", "OKEY", {}, kOptions, {"ScoreOKEYWindow", "ScoreOKEYWindow"}, "OKEY", "rules_okey.php"},
            Game{"Ludo", "Ludo", {}, kOptions + QStringList{"Automatic dice throw"}, {}, "Ludo", "rules_nssc.php"}),
        Values(Platform::Web, Platform::Android)),
    [](const auto& info) {
        // Test names may hold letters and digits but no spaces or brackets, so "Schnapsen (66)" on
        // the web becomes "Schnapsen66Web". Titles must still differ after that.
        QString name = std::get<0>(info.param).title + (std::get<1>(info.param) == Platform::Web ? "Web" : "Android");
        name.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        return name.toStdString();
    });

}  // namespace
}  // namespace velmora::test
