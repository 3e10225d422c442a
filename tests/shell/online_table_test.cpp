/*
 * Plays online tables against the fake server in `device` and compares what the client sends, what
 * it calls in the probe and what it shows. A test runs `start()`, then `playOnline()`, which
 * connects, accepts the connection and takes "ann" to a table. `takeSent()` hands over the
 * messages gathered so far, so a test calls it once to drop earlier traffic and again after the
 * step it checks. The fakes belong to the fixture and outlast a restart of the client, so their
 * state carries over within a test.
 */
#include "shell_fixture.h"
#include "windows/api/window_ids.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

constexpr QPointF kRoomIcon(10, 70);
constexpr QPointF kLockIcon(30, 73);
constexpr QPointF kEyeIcon(47, 74);

// The fields of a message end in "|", so the password "p|w" that `playOnline()` passes has to go
// out as "pw"; a bar left inside it would split the field in two.
TEST_F(Shell, EachWayToATableSendsItsMessagesInOrder) {
    struct Case {
        QString title;
        TableRole role;
        QString sent, calls, firstSeat;
    };
    // The order differs by game: joining Belote sends O before the Z and B messages, joining
    // Schnapsen sends it after them. The Schnapsen host gets `Init` and her own name in the first
    // seat at once, while the Duplicate Bridge host has neither yet.
    const Case cases[]{
        {"Duplicate Bridge", TableRole::Create, "B|Duplicate Bridge|pw|1|", "", ""},
        {"Belote 4 Players", TableRole::Join, "Obob|pw|Zann|*|B|ann|", "InitOP", "ann"},
        {"Belote 4 Players", TableRole::Watch, "Pbob|pw|Zbob|*|B|bob|", "InitOP", "bob"},
        {"Schnapsen (66)", TableRole::Create, "B|Schnapsen (66)|pw|1|", "Init", "ann"},
        {"Schnapsen (66)", TableRole::Join, "Zann|*|B|ann|Zbob|*|B|bob|Obob|pw|", "Init,InitOP", "ann"},
        {"Schnapsen (66)", TableRole::Watch, "Pbob|pw|", "InitOP", "ann"},
    };
    for (const Case& row : cases) {
        start();
        device.server.takeSent();
        Probe& game = playOnline(row.title, row.role);
        EXPECT_EQ(device.server.takeSent().join(""), row.sent);
        EXPECT_EQ(game.calls.join(','), row.calls);
        EXPECT_EQ(game.table().Name[kOwnSeat], row.firstSeat);
        EXPECT_FALSE(app().menus.bar().getItemById("Options", "Open Cards"));
    }
}

TEST_F(Shell, StartSeatsThePeopleAndLeavesTheRestToTheComputer) {
    start();
    TableState& table = playOnline("Bridge Rubber", TableRole::Create).table();
    device.server.takeSent();
    // One name per seat, with empty text for a seat that nobody took. Seat 1 is empty here too,
    // yet it keeps "ann", while seats 2 and 4 become "Computer2" and "Computer4".
    app().tableStart.StartOnlineGame({{"", "", "cy", ""}});
    app().tableStart.GetPlayerRating(Seat(2));
    // The C message names seat 3 alone; the computer's seats are not announced. Asking for the
    // rating of seat 2 adds no message either, as its 40 is known without the server.
    EXPECT_EQ(device.server.takeSent().join(""), "F|C|3|cy|G|$deal|");
    EXPECT_THAT(std::span(table.Name.values).first(4), ElementsAre("ann", "Computer2", "cy", "Computer4"));
    EXPECT_EQ(table.rating[Seat(2)], 40);

    playOnline("Schnapsen (66)", TableRole::Create);
    device.server.takeSent();
    // With two seats the same start sends neither C nor G, just F and the probe's first deal.
    app().tableStart.StartOnlineGame({{"", "cy"}});
    EXPECT_EQ(device.server.takeSent().join(""), "F|$deal|");
}

TEST_F(Shell, OnlyTheTableHostWorksTheLockAndTheEye) {
    const auto pressIcons = [this](TableRole role, const QString& room) {
        start();
        playOnline("Belote 4 Players", role, room);
        // An open window would take the presses meant for the icons.
        app().kit.windows.removeAllWindows();
        device.server.takeSent();
        // For a host in "German" the room icon sends nothing, the first press on the eye sends 4,
        // the second 3, and the lock 1.
        for (const QPointF icon : {kRoomIcon, kEyeIcon, kEyeIcon, kLockIcon}) client->user().click(icon);
        return device.server.takeSent().join("");
    };
    // The space and the ampersand must reach the page encoded, as "Cup%20%26%20co", or the name
    // would end at the ampersand.
    device.profile.WriteProfileString("tournament_name", "Cup & co");
    EXPECT_EQ(pressIcons(TableRole::Create, "German"), "*|E|4|*|E|3|*|E|1|");
    // The open lock asks for a new password; the window that asks then takes the next press.
    client->user().click(kLockIcon);
    client->user().click(kLockIcon);
    EXPECT_THAT(client->openWindows(), ElementsAre(window_id::kTablePassword));
    EXPECT_THAT(device.server.takeSent(), ElementsAre());

    EXPECT_EQ(pressIcons(TableRole::Join, "German"), "");
    EXPECT_THAT(device.web.opened, ElementsAre());
    // In the tournament room the lock sends nothing and the room icon opens the page instead.
    EXPECT_EQ(pressIcons(TableRole::Create, "Tournaments"), "*|E|4|*|E|3|");
    EXPECT_THAT(device.web.opened, ElementsAre("https://velmora.test/server/public/tournament.php?"
                                               "tournament_name=Cup%20%26%20co&game=&lang=English"));
}

TEST_F(Shell, TheHandShowsOverTheIconsThatActForThisUser) {
    struct Case {
        TableRole role;
        QString room;
        Cursor overRoom, overLock, overEye;
    };
    using enum Cursor;
    const Case cases[]{
        {TableRole::Create, "German", Arrow, Hand, Hand},
        {TableRole::Join, "German", Arrow, Arrow, Arrow},
        {TableRole::Create, "Tournaments", Hand, Arrow, Hand},
        {TableRole::Watch, "Tournaments", Hand, Arrow, Arrow},
    };
    // The cursor must promise just what a press does: the room icon acts in the tournament room
    // for a watcher too, the eye for the host in both rooms, the lock for the host outside
    // tournaments.
    for (const Case& row : cases) {
        start();
        playOnline("Belote 4 Players", row.role, row.room);
        app().kit.windows.removeAllWindows();
        std::vector<Cursor> shown;
        for (const QPointF icon : {kRoomIcon, kLockIcon, kEyeIcon}) {
            client->user().moveTo(icon);
            shown.push_back(app().cursors.currentCursor());
        }
        EXPECT_THAT(shown, ElementsAre(row.overRoom, row.overLock, row.overEye)) << row.room.toStdString();
    }
}

TEST(PingGauge, FallsWithTheDelay) {
    // The pairs sit on the edges of the steps: 15 ms still gives 38 and 16 ms gives 36, just as
    // 150 gives 20 and 151 gives 18.
    for (const auto& [delay, value] :
         {std::pair{0, 40}, {15, 38}, {16, 36}, {150, 20}, {151, 18}, {1001, 2}, {10001, 0}}) {
        EXPECT_EQ(GetIndikatorVal(delay, 40), value);
    }
    // ASSERT ends the loop at the first rise, so a broken scale is reported once and not thousands
    // of times.
    for (int delay = 1; delay < 60'000; ++delay) ASSERT_LE(GetIndikatorVal(delay, 40), GetIndikatorVal(delay - 1, 40));
}

TEST_F(Shell, TheGaugeAndItsTooltipShowTheLastPing) {
    constexpr QPointF kGauge(30, 88);
    start();
    playOnline("Belote 4 Players", TableRole::Join);
    const Tooltip& tooltip = app().kit.tooltip;
    client->user().moveTo(kGauge);
    EXPECT_EQ(tooltip.text(), "Ping: 0 ms.");

    // The H message carries a time in milliseconds within the minute. One sent 151 ms ago shows as
    // 75: half the delay, with the odd half millisecond dropped.
    const int now = clock.localTime().time().msecsSinceStartOfDay() % 60'000;
    device.server.deliver(QString("H|%1|").arg(now - 151).toUtf8());
    client->user().moveTo(kGauge + QPointF(1, 0));
    EXPECT_EQ(tooltip.text(), "Ping: 75 ms.");
    EXPECT_TRUE(tooltip.isVisible());

    client->user().moveTo({300, 300});
    EXPECT_FALSE(tooltip.isVisible());
}

TEST_F(Shell, AGameMessageIsReadWholeHoweverItIsCutAndSkippedOnceTheTableIsLeft) {
    start();
    Probe& game = playOnline("Belote 4 Players", TableRole::Watch);
    // The last name is two bytes long in UTF-8, so one delivery ends in the middle of a letter.
    // Each name must still be noted once, neither lost nor repeated.
    for (const char byte : QByteArray("$|s|2|Ivo|$|s|3|Ю|")) device.server.deliver(QByteArray(1, byte));
    EXPECT_THAT(game.calls, ElementsAre("InitOP", "seated Ivo", "seated Ю"));

    device.server.takeSent();
    game.services.host.GoToLobby();
    // The seat message has to be skipped to its very end for the "!" after it to be read as a
    // message of its own; that one alone is reported as unknown.
    device.server.deliver("$|s|2|Ivo|!|");
    EXPECT_EQ(device.server.takeSent().join(""), "*F|Y|Izpusnato e saobshtenie!View : !|");
    EXPECT_FALSE(app().menus.bar().activeMenu());
}

TEST_F(Shell, AWatchersTimersRunFastUntilHeLeaves) {
    start();
    playOnline("Belote 4 Players", TableRole::Watch).services.timers.SetTimer(GameTimer::Timer4, 1500ms);
    clock.advance(1s);
    // At 1500 ms one second would hold no tick at all, so five show that the watcher's timer was
    // shortened.
    EXPECT_EQ(probe().ticks[4], 5);
    playOffline();
    clock.advance(3s);
    // The new probe counts from zero, and two ticks in 3 s fit the unshortened 1500 ms.
    EXPECT_EQ(probe().ticks[4], 2);
}

TEST_F(Shell, TheFiguresShowWhoSitsAtTheTable) {
    const auto sides = [this] {
        std::vector<Figure> shown;
        for (const Place place : {Place::Bottom, Place::Right, Place::Top, Place::Left}) {
            shown.push_back(app().figures.shownAt(place));
        }
        return shown;
    };
    using enum Figure;
    start();
    EXPECT_THAT(sides(), ElementsAre(Chair, Chair, None, None));
    playOffline();
    EXPECT_THAT(sides(), ElementsAre(Man, Woman, None, None));
    playOffline("Santase");
    EXPECT_THAT(sides(), ElementsAre(Man, None, None, None));

    // `start()` copies the launch parameters, so this has to be set before it. With this affiliate
    // the Top and Left places are filled as well.
    launch.affiliate = "277";
    start();
    TableState& table = playOnline("Bridge Rubber", TableRole::Join).table();
    table.Name = {{"ann", "bob", "cy", "di"}};
    table.usex = {{Sex::Woman, Sex::Man, Sex::Woman, std::nullopt}};
    // The test writes names and sexes straight into the table, so the host is told to refresh
    // before the figures are read.
    probe().services.host.InvalidateStolove();
    EXPECT_THAT(sides(), ElementsAre(Woman, Chair, Woman, Man));
    // Seats 2 and 3 pass to the computer while the sexes stay as they were: Left turns from a man
    // into a chair, and Top keeps its woman.
    table.Name = {{"ann", "Computer2", "Computer3", "di"}};
    probe().services.host.InvalidateStolove();
    EXPECT_THAT(sides(), ElementsAre(Woman, Chair, Woman, Chair));
    EXPECT_THAT(log.errors, ElementsAre());
}

}  // namespace
}  // namespace velmora::test
