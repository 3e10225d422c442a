/*
 * Gives the tests a game with almost no rules, so that what they observe comes from the shared
 * table code. The public fields are switches that a test sets, such as turn, busy and score, or
 * records that it reads, such as received, events and draws; the overrides just connect them to
 * the base. One number, score, serves as result and watch state and takes in the join state. said
 * and hostOf empty the sent messages, so a test goes on from a known point.
 */
#pragma once

#include <gmock/gmock.h>

#include "games/table/main_games.h"
#include "support/printers.h"
#include "support/table/table_rig.h"

namespace velmora::test {

using testing::ElementsAre;
using testing::IsEmpty;

/// The least game that the kit can run: two tokens a seat and one in the middle, and a state that the test sets.
template <int Seats, Joining When = Joining::AtNextDeal>
class TinyGame : public MainGames {
public:
    explicit TinyGame(const ModuleServices& services) : MainGames(services, setup()) {
        // The upper bound takes in 99, the token in the middle. fromHost keeps a table that is
        // itself the host from recording the token.
        messages().on('c', protocol::numberField(2, 0, 99), fromHost([this](int token) { received.push_back(token); }));
    }

    using MainGames::askNewGame;
    using MainGames::awaitNextDeal;
    using MainGames::beginMatch;
    using MainGames::recordMatch;
    using MainGames::wire;

    void infoScoring() override {}

    Awaited turn = Awaited::Nothing;
    DealStage dealStage = DealStage::InPlay;
    bool busy = false;
    int score = 7;
    QStringList needed;

    std::vector<int> received;
    QStringList events;
    int draws = 0;
    /// The fast tick; true when it changed the table.
    std::function<bool()> fastTick;

private:
    static TableSetup setup() {
        TableSetup setup{.id = "Belot4", .titleKey = "Belote", .logTag = "tiny", .moveSeconds = 25, .joining = When};
        setup.seats = {{{360, 388}, {340, 350}, {550, 350}, Direction::Down},
                       {{608, 259}, {590, 230}, {650, 280}, Direction::Right},
                       {{360, 138}, {340, 110}, {220, 130}, Direction::Up},
                       {{110, 259}, {130, 230}, {110, 150}, Direction::Left}};
        // The seats are cut from the end: a table for two keeps Down and Right, and one for three
        // adds Up.
        setup.seats.resize(Seats);
        return setup;
    }

    QStringList pictures() override { return needed; }
    void startTable() override { announceDeal(); }

    void sendDeal() override {
        std::vector<int> tokens;
        // Seat 3 puts in 30 and 31. The order by seat, with 2 tokens each, lets SendCards start
        // the list at the receiver's own; the single 99 must come last.
        for (const Seat seat : seats().all()) tokens.insert(tokens.end(), {seat.number() * 10, seat.number() * 10 + 1});
        tokens.push_back(99);
        wire().SendKoiENaRed(kOwnSeat);
        wire().SendCards(tokens, 2);
    }

    void onTimer1() override {
        if (fastTick && fastTick()) invalidate();
    }

    // Does nothing until a test sets turn to OwnMove. The automatic move restarts the countdown
    // itself, as no press does it here.
    void onTimer3() override {
        if (turn != Awaited::OwnMove) return;
        playOnTimeout([this] {
            events << "auto";
            countdown().restart();
        });
    }

    void draw() override { ++draws; }

    void OnLButtonDown(QPointF) override {
        events << "single";
        countdown().movedByHand();
    }
    void OnLButtonDblClk(QPointF) override { events << "double"; }
    Cursor cursorAt(QPointF) const override { return Cursor::Wait; }

    Awaited awaited() const override { return turn; }
    DealStage stage() const override { return dealStage; }
    void becameHost() override { events << "host"; }
    void SendResult(Seat seat) override { wire().sendRow(seat, {score, 0}); }

    bool settled() const override { return !busy; }
    void writeWatchState(StateWriter& state) const override { state.put(score); }
    bool readWatchState(StateReader& state) override {
        // The number goes into a local first, so that a bad value leaves score as it was.
        const int read = state.number(0, 100);
        if (state.ok()) score = read;
        return state.ok();
    }
    void writeJoinState(Seat seat, StateWriter& state) const override { state.put(kOwnSeat.seenFrom(seat, Seats)); }
    // The seat number from writeJoinState therefore ends up in score.
    bool readJoinState(StateReader& state) override { return readWatchState(state); }
};

using Four = TinyGame<4>;
using Three = TinyGame<3>;
using Two = TinyGame<2>;
using Board = TinyGame<4, Joining::AtOnce>;

/// What was sent, as one line.
inline QString said(TableRig& rig) {
    return rig.takeSent().join(u' ');
}

/// A host whose opening messages are already forgotten.
template <class Game>
Game& hostOf(TableRig& rig, const QStringList& others) {
    Game& game = rig.host<Game>(others);
    rig.takeSent();
    return game;
}

}  // namespace velmora::test
