/*
 * Puts a host and a watcher on one shared clock and checks that the watcher's table stays equal to
 * the host's. The host's sent messages go through a small relay that rewrites them as a watcher
 * receives them, starting with the full table state that he asks for. That state is one string of
 * fields, each closed by "?", and later moves, rows and deals are applied on top of it. The tests
 * vary the moment of asking, damage the state, or cut the relay off.
 */
#include "games/belote/rules/deal_snapshot.h"
#include "games/belote/table/belote_rig.h"
#include "support/trace_log.h"

namespace velmora::belote {
namespace {

using namespace testing;

/// A host among computers, and a watcher who gets what a server would pass on.
class WatchedTable {
public:
    WatchedTable() {
        // Hooked up before the table starts, so the relay sees the host's messages from the first
        // one. It captures this, so the object must stay where it was built.
        host.rig.shell.onSend = [this](const QString& message) { relay(message); };
        host.host({}, 1);
        watcher.watch();
    }

    // The 7 is the number under which the watcher asks; the answer carries it back as "$|z|7|".
    void ask() { host.rig.feed("$|u|7|"); }

    // Declared ahead of the two rigs, which keep its address: it has to be built before them and
    // destroyed after them.
    test::World world;
    BeloteRig host{{.world = &world}};
    BeloteRig watcher{{.world = &world}};
    /// The last one sent.
    QString state;

private:
    void relay(const QString& message) {
        // The host's "$k3" becomes "$|f|3|", and "$u1|16|0" becomes "$|r|16|0|". No head is the
        // beginning of another, so a message takes one route at most.
        static const std::pair<QString, QString> kRoutes[]{{"$|z|7|", "v"}, {"$m", "d"},     {"$k", "f"},  {"$o", "m"},
                                                           {"$u1|", "r"},   {"$|*|a|", "b"}, {"$|j|", "c"}};
        for (const auto& [head, letter] : kRoutes) {
            if (!message.startsWith(head)) continue;
            if (letter == u"v") state = message.mid(head.size());
            // Nothing is passed on until a state has been sent. It is stored just above, so the
            // state itself is the first message to get through.
            if (!state.isEmpty()) watcher.rig.feed("$|" + letter + '|' + message.mid(head.size()) + '|');
        }
    }
};

TEST(BeloteWatcher, FollowsFromWhateverMomentHeArrivesAt) {
    using Moment = std::function<bool(const Belot4&)>;
    const auto phase = [](Phase wanted) { return [=](const Belot4& game) { return game.state().Faza == wanted; }; };
    const std::pair<const char*, Moment> moments[]{
        {"a dealt card in the air", [](const Belot4& game) { return game.places().Mcard() == 10; }},
        {"the twentieth card", phase(Phase::FirstDealt)},
        {"the host's bidding window", [](const Belot4& game) { return game.state().userBids; }},
        {"the second dealing", [](const Belot4& game) { return game.places().Mcard() == 15; }},
        {"the last card", phase(Phase::SecondDealt)},
        {"a played card in the air", [](const Belot4& game) { return game.places().Mcard() == 35; }},
        {"a trick on show", [](const Belot4& game) { return game.state().deal->strelka().has_value(); }},
        {"the score", phase(Phase::Results)},
    };
    for (const auto& [name, reached] : moments) {
        SCOPED_TRACE(name);
        const test::TraceLog log;
        WatchedTable table;
        BeloteRig& host = table.host;
        BeloteRig& watcher = table.watcher;
        host.playUntil([&, &reached = reached] { return reached(*table.host.game); });
        table.ask();
        // The size does not depend on the moment: 125 fields while the match has no rows.
        EXPECT_EQ(table.state.count(u'?'), 125);
        EXPECT_EQ(snapshotOf(watcher.deal()), snapshotOf(host.deal()));
        EXPECT_EQ(watcher.rig.shell.title, host.rig.shell.title);

        // From here the watcher lives on relayed moves alone, through the end of this deal and
        // into the next, where the hands must agree again.
        host.playDeal();
        host.rig.advance(5s);
        EXPECT_TRUE(watcher.deal().finished());
        host.click("OK");
        host.click("OK");
        host.awaitPhase(Phase::Bidding);
        EXPECT_EQ(watcher.deal().hands(), host.deal().hands());
        EXPECT_EQ(watcher.label("rezultat"), host.label("rezultat"));
        // A watcher has no say at the table: he sends nothing, and nothing he received was
        // refused.
        EXPECT_THAT(watcher.rig.takeSent() + watcher.rig.shell.serverLog + log.errors, IsEmpty());
        EXPECT_EQ(watcher.rig.topWindow(), "");
    }
}

TEST(BeloteWatcher, GetsTheNewestRowOnceAndANewMatchAsZeros) {
    WatchedTable table;
    table.host.playDeal();
    table.host.click("OK");
    // Asked between the two score windows, so the finished deal could reach him both with the
    // state and as a row of its own. It must be counted once.
    table.ask();
    table.host.click("OK");
    EXPECT_THAT(table.watcher.game->m_orez().orez(), AllOf(SizeIs(1), Eq(table.host.game->m_orez().orez())));

    table.ask();
    // A row adds two fields, one for each side: 125 + 2 = 127. A repeated state replaces the rows
    // he has instead of adding to them.
    EXPECT_EQ(table.state.count(u'?'), 127);
    EXPECT_THAT(table.watcher.game->m_orez().orez(), SizeIs(1));
    table.watcher.rig.feed("$|r|0|0|");
    EXPECT_THAT(table.watcher.game->m_orez().orez(), IsEmpty());
}

// The table he is sent begins a deal for him, and so does each of the host's deals, once.
TEST(BeloteWatcher, IsOfferedAnAdvertisementWithTheTableAndWithEachDeal) {
    WatchedTable table;
    // A reference, so it follows the counter, while before is a copy of its starting value.
    const int& checks = table.watcher.rig.shell.advertisementChecks;
    const int before = checks;
    table.ask();
    EXPECT_EQ(checks, before + 1);
    table.host.playDeal();
    table.host.click("OK");
    table.host.click("OK");
    table.host.awaitPhase(Phase::Bidding);
    EXPECT_EQ(checks, before + 2);
}

TEST(BeloteWatcher, IsSentTheTableInTheOrderOfItsFieldsOnceNoMoveWaits) {
    BeloteRig host;
    host.host({"bob", "cy", "dee"}, 3);
    host.rig.takeSent();
    host.rig.feed("$|d|3|$|d|7|$|u|12|");
    // The two bids are still waiting to be carried out, and a state sent now would lack them.
    EXPECT_THAT(host.rig.takeSent(), IsEmpty());

    host.await([&] { return !host.rig.shell.sent.isEmpty(); });
    EXPECT_THAT(host.rig.takeSent().at(0).toStdString(),
                AllOf(StartsWith("$|z|12|bob?cy?dee?2?3?0?3?3?3?0?0?0?0?0?0?0?0?0?1?0?13?4?0?4?0?0?0?11?167?418?"),
                      EndsWith("?48?230?180?0?ann?")));
}

TEST(BeloteWatcher, IgnoresAStateThatNoTableCanBeIn) {
    WatchedTable table;
    table.host.playUntil([&] { return table.host.deal().kd().size() == 2; });
    table.ask();
    const Deal before = table.watcher.deal();

    // Fields are counted from 1, so field 4 is the first one after the three names. The "?" at the
    // end splits off an empty last string, which lets join() put it back.
    const auto with = [&](int field, const QString& value) {
        QStringList fields = table.state.split(u'?');
        fields[field - 1] = value;
        return fields.join(u'?');
    };
    for (const QString& state : {with(4, "8"), with(4, "7"), with(4, "2"), with(7, "5"), with(21, "37"), with(28, "99"),
                                 with(124, "-1"), table.state.left(200)}) {
        // A new log for each state, so the single error expected belongs to that state.
        const test::TraceLog log;
        table.watcher.rig.feed("$|v|" + state + '|');
        EXPECT_THAT(log.errors, SizeIs(1)) << state.toStdString();
        EXPECT_EQ(table.watcher.deal(), before);
    }
}

TEST(BeloteWatcher, WhoLagsBehindStartsTheNextDealClean) {
    WatchedTable table;
    table.host.playUntil([&] { return table.host.deal().kd().size() == 2; });
    table.ask();
    BeloteRig& watcher = table.watcher;
    // The host goes on by himself; from now on the watcher gets only what the test feeds him.
    table.host.rig.shell.onSend = [](const QString&) {};
    // Three cards are still waiting when the next deal arrives behind them.
    watcher.rig.feed("$|f|1|$|f|1|$|f|1|" + BeloteRig::dealMessages(2));
    watcher.rig.advance(10s);

    EXPECT_EQ(watcher.now().Faza, Phase::Bidding);
    EXPECT_TRUE(watcher.deal().trick().empty());
    // All four bids come over the wire, since a watcher has no bid of his own to make.
    watcher.rig.feed("$|d|3|$|d|0|$|d|0|$|d|0|");
    watcher.rig.advance(10s);
    EXPECT_EQ(watcher.now().Faza, Phase::Play);
    // None of the cards left from the old deal may turn up as played in the new one.
    EXPECT_THAT(watcher.deal().kd(), IsEmpty());
}

TEST(BeloteWatcher, SeesNoHandAtATournament) {
    WatchedTable table;
    table.watcher.rig.shell.tournament = true;
    // The state has to come first, because the condition below reads the watcher's deal from its
    // first call.
    table.ask();
    int facesSeen = 0;
    // The faces are checked every time the condition is tried, so a card shown only for a moment
    // would count too. Cards already played have left the hand and are not looked at.
    table.host.playUntil([&] {
        for (const Card card : table.watcher.deal().cardsOf(kOwnSeat)) {
            facesSeen += table.watcher.game->cardLayer().shown(card)->facing() == Facing::Up;
        }
        return table.watcher.deal().hand() == 2;
    });
    EXPECT_EQ(facesSeen, 0);
}

}  // namespace
}  // namespace velmora::belote
