#pragma once

#include <gmock/gmock.h>

#include "games/sergeant_major/player/sergeant_major_player.h"
#include "support/printers.h"
#include "support/scripted_random.h"
#include "support/table/table_rig.h"

namespace velmora::sergeant_major {

/// The pack dealt round by round from the two of clubs on: seat 1 holds 2 5 8 J A of clubs, 4 7 10 K of diamonds,
/// 3 6 9 Q of hearts and 2 5 8 of spades, seats 2 and 3 the cards one and two higher. The talon is J Q K A of spades.
std::vector<int> testDeal();

/// One client at a Sergeant Major table, whose first deal is testDeal(), declared by the seat given.
class BlatoRig {
    test::ScriptedRandom random_;

public:
    explicit BlatoRig(test::RigOptions options = {});

    void offline(int declarer);
    /// The user is ann. An empty name leaves a seat to the computer.
    void host(const QStringList& others, int declarer);
    /// With bob and cy. The host may first tell of the match so far.
    void join(int declarer, const QString& matchSoFar = {});
    /// With the state that this host has now.
    void watch(BlatoRig& host);

    test::TableRig rig;
    Blato* game = nullptr;

    const DealState& now() const { return game->state(); }
    const Deal& deal() const { return now().deal.value(); }
    bool holds(int seat, std::string_view card) const;
    QString label(const QString& tag) const { return game->view().labels().text(tag); }
    Facing facing(Card card) const { return game->cardLayer().shown(card)->facing(); }

    /// The server's messages for testDeal().
    static QString dealMessages(int declarer);
    /// Asks a host for its state, as for a new watcher.
    QString watchState();

    // Waiting. These throw if it does not come to that.

    void await(const std::function<bool()>& done);
    void awaitPhase(Phase phase);

    // The user

    WindowBasic& window() const;
    /// By language key.
    void click(const QString& key);
    void declare(const QString& key);
    void pressCard(Card card);

    /// Until `done` holds, the user and the remote players make the first move that is open to them: they draw and
    /// swap nothing, close every window, and are ready at once.
    void playUntil(const std::function<bool()>& done);
    void playUntil(Phase phase);

private:
    void stackDeck(int declarer);
    bool moveForUser();
    bool moveForOthers();
};

}  // namespace velmora::sergeant_major
