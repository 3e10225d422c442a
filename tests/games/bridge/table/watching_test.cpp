/*
 * Runs a host's bridge table beside a watcher's and checks that the watcher ends up with the same
 * deal and score. The host's watchState brings the watcher in, and the messages that follow keep
 * him up to date. The first test joins at many moments of a deal, while the others look at the
 * state's fields, the advertisements and the open board list. Host and watcher share one World but
 * have a rig each.
 */
#include "games/bridge/table/bridge_rig.h"
#include "games/bridge/view/result_duplicate_bridge_window.h"
#include "support/trace_log.h"

namespace velmora::bridge {
namespace {

using namespace testing;

class BridgeWatching : public Test {
protected:
    test::World world;
    BridgeRig host{{.world = &world}};
    BridgeRig watcher{{.user = "wes", .world = &world}};
};

/// What the server makes of a host's messages for his watchers.
QString forWatchers(const QStringList& sent) {
    // Rewrites each message by its head and drops those with none of the four heads. For example,
    // "$k12" loses its two leading characters and becomes "$|f|12|".
    QString relayed;
    for (const QString& message : sent) {
        for (const auto& [head, letter] : {std::pair("$|m|", 'd'), {"$k", 'f'}, {"$|*|a|", 'b'}, {"$|j|", 'c'}}) {
            if (message.startsWith(head)) relayed += QString("$|%1|%2|").arg(letter).arg(message.mid(qstrlen(head)));
        }
    }
    return relayed;
}

TEST(BridgeWatcher, EndsWithTheHostsScoreWheneverHeComesAndHoweverLateHeHearsTheRest) {
    // Each entry is a point in the deal at which the watcher may come, from the very start to the
    // result.
    const std::vector<std::function<bool(const DealState&)>> moments{
        [](auto&) { return true; },
        [](auto& now) { return now.userCalls; },
        [](auto& now) { return now.Faza == Phase::AuctionClosed; },
        [](auto& now) { return now.Faza == Phase::ShowingDummy; },
        [](auto& now) { return now.deal->hand() == 5 && now.Pribirane; },
        [](auto& now) { return now.Faza == Phase::PlayOver; },
        [](auto& now) { return now.Faza == Phase::ShowingDeal; },
        [](auto& now) { return now.Faza == Phase::ShowingResult; },
    };
    const test::TraceLog log;
    test::World world;
    // Each moment is tried with both match types: index 5 gives moments[2] and type 2, index 4 the
    // same moment with type 1.
    for (std::size_t index = 0; index < 2 * moments.size(); ++index) {
        SCOPED_TRACE(index);
        const int type = 1 + static_cast<int>(index % 2);
        BridgeRig host({.world = &world, .onStage = false});
        BridgeRig watcher({.user = "wes", .world = &world, .onStage = false});
        host.host({"", "", ""}, 2, type);
        watcher.watch(type);

        const auto hasCome = [&] { return moments[index / 2](host.now()); };
        // Stops at the host's turn to call as well, because the later moments are not reached
        // until he has called.
        host.playUntil([&] { return hasCome() || host.now().userCalls; });
        if (!hasCome()) host.calls("6S");
        host.playUntil(hasCome);
        watcher.rig.feed(host.watchState());
        // The first two moments come before the host's call, so he makes it only after the watcher
        // has the state. For the other moments he has already called 6S above.
        if (index / 2 < 2) host.calls("6S");
        host.playDeal();
        host.closeResults();
        host.awaitPhase(Phase::Dealing);

        // All at once, the next deal included.
        watcher.rig.feed(forWatchers(host.rig.takeSent()));
        // A score of nothing on both sides would let the next comparison pass without any message
        // being understood.
        EXPECT_NE(host.match().standing(), PerSide<int>{});
        EXPECT_EQ(watcher.match().standing(), host.match().standing());
        EXPECT_EQ(watcher.match().zone, host.match().zone);
        EXPECT_EQ(watcher.deal().NachalniKarti(), host.deal().NachalniKarti());
        // Catching up must not make the watcher send anything himself.
        EXPECT_THAT(watcher.rig.takeSent(), IsEmpty());
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(BridgeWatching, TheStateHasItsFieldsInOrderAndAnUnsoundOneChangesNothing) {
    host.host({"bob", "cy", "dee"}, 1);
    host.calls("4S X P P P");
    // Four cards complete the first trick and AS opens the second, so the state holds both a taken
    // trick and one under way.
    host.cards("8H JH 2H AH AS");
    const QString state = host.watchState();
    EXPECT_THAT(state.toStdString(), StartsWith("$|v|bob?cy?dee?6?4?4?1?1?2?1?1?514?0?0?0?514?0?0?0?2?2?3?0?1?0?2?5?0?"
                                                "0?3?0?0?0?102?150?407?103?183?407?"));
    EXPECT_THAT(state.toStdString(), EndsWith("?307?0?2?|"));

    const test::TraceLog log;
    watcher.watch();
    // Each pair damages one spot: a value out of place, 102 turned into 103, and the last two
    // fields cut off. The watcher must still have no deal after each, since a half-read state
    // would leave the table inconsistent.
    for (const auto& [sound, unsound] : {std::pair("?6?4?4?1?", "?6?4?4?99?"), {"?102?", "?103?"}, {"?0?2?|", "|"}}) {
        watcher.rig.feed(QString(state).replace(sound, unsound));
        EXPECT_FALSE(watcher.now().deal) << unsound;
    }

    // Set before the sound state is fed, so that the facings below are those of a tournament: KS
    // stays face down for the watcher.
    watcher.rig.shell.tournament = true;
    watcher.rig.feed(state);
    EXPECT_EQ(watcher.rig.shell.title, "A game of 4 Spades with Double taken by bob");
    EXPECT_FALSE(watcher.game->piles().area(1).isEmpty());
    for (const auto& [card, facing] : {std::pair("AS", Facing::Up), {"7S", Facing::Up}, {"KS", Facing::Down}}) {
        EXPECT_EQ(watcher.game->cardLayer().shown(*parseCard(card))->facing(), facing) << card;
    }

    watcher.rig.feed("$|s|1|cy|");
    EXPECT_EQ(watcher.game->decorations().tag(kOwnSeat).text(), "cy");
}

// The table he is sent begins a deal for him, and so does each of the host's deals, once.
TEST_F(BridgeWatching, HeIsOfferedAnAdvertisementWithTheTableAndWithEachDeal) {
    host.host({"bob", "cy", "dee"}, 1);
    watcher.watch();
    // A reference to the shell's live counter, whereas the next line takes a copy, so the later
    // checks measure how far it has moved.
    const int& checks = watcher.rig.shell.advertisementChecks;
    const int before = checks;
    watcher.rig.feed(host.watchState());
    EXPECT_EQ(checks, before + 1);
    watcher.rig.feed(BridgeRig::dealMessages("122"));
    EXPECT_EQ(checks, before + 2);
}

TEST_F(BridgeWatching, HisOpenBoardListFollowsTheMatchAndBeginsAnewAfterIt) {
    host.host({"bob", "cy", "dee"}, 1, 2);
    watcher.watch(2);
    watcher.rig.feed(host.watchState());
    watcher.game->infoScoring();
    // The list is opened once and the same grid is read after every board, so it must be refreshed
    // in place.
    const DataGrid& boards = watcher.top<ResultDuplicateBridgeWindow>().grid();
    EXPECT_EQ(boards.cell(0, 0), "E/W");

    for (int board = 1; board <= 8; ++board) {
        // Four passes end a board without any card play. Its score is then expected in row board -
        // 1, so board 8 fills row 7.
        watcher.calls("P P P P");
        watcher.awaitPhase(Phase::ShowingResult);
        EXPECT_EQ(boards.cell(board - 1, 2), QString::number(watcher.match().standing().them));
        watcher.rig.feed(BridgeRig::dealMessages("122"));
    }
    // The deal fed after the eighth board begins a new match: the number is back at 1 and the
    // first row is blank again.
    EXPECT_EQ(watcher.match().BroiIgri, 1);
    EXPECT_EQ(boards.cell(0, 2), "");
    // Following a match must not store anything under this key in the watcher's own profile.
    EXPECT_EQ(watcher.rig.profile.GetProfileString("Duplicate Bridge"), "");
}

}  // namespace
}  // namespace velmora::bridge
