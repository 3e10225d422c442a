/*
 * Lets a host play the computer while a second client watches, and checks that both hold the same
 * position and score. WatchedTable stands in for the server: it turns what the host sends into
 * what a watcher receives, starting with the full state that `arrive` asks for. Moves sent before
 * that state are dropped, as it already contains them. The last tests feed states by hand, for a
 * table without a deal and for damaged ones.
 */
#include "games/santase/table/santase_rig.h"
#include "support/trace_log.h"

namespace velmora::santase {
namespace {

using namespace testing;

/// A host who plays the computer, and a watcher who gets what a server would pass on.
class WatchedTable {
public:
    WatchedTable() {
        // Has to be in place before the host deals, or the first messages would miss the relay.
        host.rig.shell.onSend = [this](const QString& message) { relay(message); };
        host.host("", 1);
        watcher.watch();
    }

    void arrive() {
        // Asks the host to describe the table for watcher 7; his reply runs through `relay` and
        // fills `state`.
        host.rig.feed("$|i|7|");
        host.await([&] { return !state.isEmpty(); });
    }

    void finishDeal() {
        host.playUntil([&] { return host.now().open_rez_dlg; });
        // Gives the watcher, who runs behind the host, time to finish the last moves.
        host.rig.advance(2s);
    }

    void nextDeal() {
        host.click("Ok");
        host.awaitOwnMove();
    }

    // Both rigs point to it, so it is declared before them and outlives them.
    test::World world;
    SantaseRig host{{.world = &world}};
    SantaseRig watcher{{.world = &world}};
    /// The last one sent.
    QString state;
    /// While there is one, what is meant for the watcher collects here.
    std::optional<QString> backlog;

private:
    void relay(const QString& message) {
        // What the host's message starts with, and the letter a watcher gets instead: "$k3"
        // becomes "$|f|3|" and "$a" becomes "$|a|".
        static const std::pair<QString, QString> kRoutes[]{{"$|o|7|", "j|"}, {"$k", "f|"}, {"$a", "a"},
                                                           {"$d", "d"},      {"$b", "b|"}, {"$c", "c|"}};
        for (const auto& [head, letter] : kRoutes) {
            if (!message.startsWith(head)) continue;
            // Set before the check below, so the state itself is the first message to get through.
            if (letter == u"j|") state = message.mid(head.size());
            const QString relayed = "$|" + letter + message.mid(head.size()) + '|';
            if (backlog) {
                *backlog += relayed;
            } else if (!state.isEmpty()) {
                watcher.rig.feed(relayed);
            }
        }
    }
};

TEST(SantaseWatcher, FollowsFromWhateverMomentHeArrivesAt) {
    using Moment = std::function<bool(const DealState&, const Position&)>;
    const std::pair<const char*, Moment> moments[]{
        {"the dealing", [](auto&, auto& cards) { return cards.Faza == Phase::Dealing; }},
        {"a lead in the air", [](auto& now, auto& cards) { return cards.trick.size() == 1 && !now.flights.empty(); }},
        {"a trick on show", [](auto&, auto& cards) { return cards.hand == 2 && cards.strelka; }},
        {"the draws",
         [](auto& now, auto& cards) { return cards.hand == 3 && cards.trick.empty() && !now.flights.empty(); }},
        {"the talon used up", [](auto&, auto& cards) { return cards.Faza == Phase::TalonClosed; }},
        {"the deciding card", [](auto&, auto& cards) { return cards.finished(); }},
        {"the score", [](auto& now, auto&) { return now.endgame; }},
    };
    for (const auto& [name, reached] : moments) {
        SCOPED_TRACE(name);
        const test::TraceLog log;
        WatchedTable table;
        SantaseRig& host = table.host;
        SantaseRig& watcher = table.watcher;
        // Stops the host at the very frame the moment is reached, which is when the watcher walks
        // in.
        host.playUntil([&, &reached = reached] { return reached(host.now(), host.position()); });
        table.arrive();
        // The number of fields is the same at each moment, whether or not there are cards on the
        // table.
        EXPECT_EQ(table.state.count(u'?'), 92);
        EXPECT_LT(table.state.size(), 500);
        EXPECT_EQ(watcher.position(), host.position());
        EXPECT_EQ(watcher.game->seats().Name[kOwnSeat], "ann");

        // First the rest of the deal he came into, then a whole one that he knows from messages
        // alone.
        for (int deal = 0; deal < 2; ++deal) {
            if (deal > 0) table.nextDeal();
            table.finishDeal();
            EXPECT_EQ(watcher.position(), host.position());
            EXPECT_EQ(watcher.game->score().m_orez, host.game->score().m_orez);
        }
        // A watcher has nothing to confirm, so no score window may wait for him and nothing is
        // sent in his name.
        EXPECT_EQ(watcher.rig.topWindow(), "");
        EXPECT_THAT(watcher.rig.takeSent() + watcher.rig.shell.serverLog, IsEmpty());
        EXPECT_THAT(log.errors, IsEmpty());
    }
}

TEST(SantaseWatcher, KnowsWhoClosedTheTalonBeforeHeCame) {
    WatchedTable table;
    table.host.play("AC");
    table.host.exchangeAndClose();
    table.host.play("JC");
    table.arrive();
    EXPECT_EQ(table.watcher.position(), table.host.position());
    // He never saw the closing, so the card's side has to follow from the state alone.
    EXPECT_EQ(table.watcher.facing("9H"), Facing::Down);
}

TEST(SantaseWatcher, TheStateHasItsFieldsInTheirOrder) {
    WatchedTable table;
    table.host.play("AC");
    table.host.play("KD");
    table.arrive();
    const QStringList fields = table.state.split(u'?');
    EXPECT_EQ(fields.first(11).join(u' '), "ann Computer2 2 0 3 12 222 418 23 280 418");
    // The state ends with a separator, which gives 93 fields for 92 marks and the space at the end
    // here. The 31 is 11 for the ace and 20 for the marriage, with the king still on the table.
    EXPECT_EQ(fields.mid(74).join(u' '), "106 127 200 1 2 24 0 31 0 0 0 6 0 1 1 0 0 0 ");
}

TEST(SantaseWatcher, OneWhoLagsAWholeDealBehindKeepsTheOrderOfMovesAndTheScore) {
    WatchedTable table;
    SantaseRig& host = table.host;
    table.arrive();
    // From here on messages pile up instead of reaching the watcher.
    table.backlog.emplace();
    host.play("AC");
    host.play("KH");
    host.exchangeAndClose();
    ASSERT_EQ(host.position().close, kOwnSeat);
    table.finishDeal();
    table.nextDeal();

    // `exchange` empties the backlog before its text is fed, so whatever the host sends from now
    // on goes straight through. The watcher gets a marriage, an exchange, a closing, the end of a
    // deal and a new deal all at once.
    table.watcher.rig.feed(std::exchange(table.backlog, {}).value());
    host.rig.advance(3s);
    EXPECT_EQ(table.watcher.game->score().m_orez, host.game->score().m_orez);
    EXPECT_EQ(table.watcher.position(), host.position());
    EXPECT_THAT(table.watcher.rig.shell.serverLog, IsEmpty());
}

TEST(SantaseWatcher, SeesNeitherHandAtATournament) {
    WatchedTable table;
    table.watcher.rig.shell.tournament = true;
    table.arrive();
    table.host.play("AC");
    table.host.awaitOwnMove();
    // The king is in the host's hand, the jack is the card he has just drawn, and the ace is the
    // computer's.
    for (const char* held : {"KH", "JC", "AS"}) EXPECT_EQ(table.watcher.facing(held), Facing::Down) << held;
    EXPECT_EQ(table.watcher.facing("AH"), Facing::Up);
}

TEST(SantaseWatcher, OneWhoComesBeforeTheFirstDealFollowsFromThere) {
    SantaseRig watcher;
    watcher.watch();
    // A short state with the names but no deal, so `deal` stays empty until cards are dealt.
    watcher.rig.feed("$|j|ann?bob?0?|");
    EXPECT_EQ(watcher.game->seats().Name[kOtherSeat], "bob");
    EXPECT_FALSE(watcher.now().deal);

    watcher.rig.feed(SantaseRig::dealMessages(1) + "$|f|1|");
    watcher.await([&] { return !watcher.position().trick.empty(); });
    // A host tells the deal from seat 2's side. The watcher sees it from the host's, so starter 1
    // and the first six cards belong to the other seat.
    EXPECT_EQ(watcher.position().Ppuska(kOtherSeat), parseCard("AC"));
}

TEST(SantaseWatcher, AStateThatIsNotSoundChangesNothing) {
    WatchedTable table;
    table.arrive();
    const Position before = table.watcher.position();
    const test::TraceLog log;
    // Fields counted from 1, each with a value that does not fit the rest of the state. They are
    // put in one at a time, and each must leave the position alone and log exactly one error.
    const std::pair<int, const char*> faults[]{{3, "4"},   {4, "3"},   {5, "0"},   {6, "35"}, {6, "106"},
                                               {78, "13"}, {81, "12"}, {84, "-1"}, {87, "1"}, {88, "0"}};
    for (const auto& [field, value] : faults) {
        QStringList fields = table.state.split(u'?');
        fields[field - 1] = value;
        table.watcher.rig.feed("$|j|" + fields.join(u'?') + '|');
        EXPECT_EQ(table.watcher.position(), before) << field;
    }
    EXPECT_THAT(log.errors, SizeIs(std::size(faults)));
}

}  // namespace
}  // namespace velmora::santase
