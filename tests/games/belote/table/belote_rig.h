#pragma once

#include <gmock/gmock.h>

#include "games/belote/table/belot4.h"
#include "support/printers.h"
#include "support/table/game_rig.h"

namespace velmora::belote {

/// Seat 1 holds Q K A of hearts and 7 8 9 of clubs, seat 2 the clubs from 10 to K, seat 3 the hearts from 9 to J,
/// and seat 4 J Q K A of diamonds and Q K A of spades.
inline const std::vector kDeal{36, 37, 38, 11, 12, 13, 21, 41, 14, 15, 16, 17, 31, 32, 22, 42,
                               18, 33, 34, 35, 23, 24, 43, 45, 25, 26, 27, 28, 44, 46, 47, 48};

/// One client at a Belote table, whose first deal is kDeal, started by the seat given.
class BeloteRig : public test::GameRig {
public:
    using GameRig::GameRig;

    void offline(int starter);
    /// The user is ann. An empty name leaves a seat to the computer.
    void host(const QStringList& others, int starter);
    /// With bob, cy and dee. The host may first tell of the match so far.
    void join(int starter, const QString& matchSoFar = {});
    void watch();

    Belot4* game = nullptr;

    const DealState& now() const { return game->state(); }
    const Deal& deal() const { return now().deal.value(); }
    QString label(const QString& tag) const { return game->view().labels().text(tag); }

    /// The server's messages for a deal.
    static QString dealMessages(int starter, const std::vector<int>& codes = kDeal);

    // Waiting. These throw if it does not come to that.

    void awaitPhase(Phase phase);
    void awaitOwnMove();

    // The user

    void bid(const QString& key);
    void pressCard(int place);

    /// On a seated client whose own turn it is: he names hearts, the others pass, and play begins.
    void playInHearts();
    /// Every seat that is not a computer's plays its first legal card, undeclared, until `done` holds.
    void playUntil(const std::function<bool()>& done);
    void playDeal();

private:
    void stackDeck(int starter);
};

}  // namespace velmora::belote
