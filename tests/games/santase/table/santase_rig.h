#pragma once

#include <gmock/gmock.h>

#include "games/santase/table/santase.h"
#include "games/santase/view/layout.h"
#include "games/santase/view/score_santase_window.h"
#include "support/printers.h"
#include "support/table/game_rig.h"

namespace velmora::santase {

QPointF centreOf(int slot);

/// One client at a Schnapsen table, whose first deal is sampleDeck(), started by the seat given.
class SantaseRig : public test::GameRig {
public:
    using GameRig::GameRig;

    void offline(int starter);
    /// The user is ann. An empty name leaves seat 2 to the computer.
    void host(const QString& other, int starter);
    /// At bob's table. He may first tell of the match so far.
    void join(int starter, const QString& matchSoFar = {});
    void watch();

    Santase* game = nullptr;

    const DealState& now() const { return game->state(); }
    const Position& position() const { return now().deal.value().position(); }
    QString label(const QString& tag) const { return game->view().labels().text(tag); }
    /// Nothing while the card is out of sight.
    std::optional<Facing> facing(std::string_view card) const;

    /// The server's messages for sampleDeck().
    static QString dealMessages(int starter);

    /// Waits for the user's move.
    void awaitOwnMove();
    /// The user presses this card, once it is his move.
    void play(std::string_view card);
    /// The user presses the face-up card twice, once it is his move.
    void exchangeAndClose();
    /// The remote seat plays this card, once it is its move.
    void receive(std::string_view card);

    /// Every seat that is not the computer's plays its first legal card until `done` holds.
    void playUntil(const std::function<bool()>& done);

    /// With the user to start against a remote seat: he takes the first trick, and has 21 points.
    void takeFirstTrick();
    /// He goes on to announce both his marriages, which wins the deal and 3 game points.
    void winDeal();

private:
    void stackDeck(int starter);
};

}  // namespace velmora::santase
