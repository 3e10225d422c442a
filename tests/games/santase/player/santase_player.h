#pragma once

#include "games/santase/table/santase.h"
#include "support/soak/table_player.h"

namespace velmora::santase {

/// Plays Schnapsen legally and at random, and holds the table to the laws of the game.
class SantasePlayer : public test::PlayerOf<Santase> {
public:
    using PlayerOf::PlayerOf;

    /// The computer has no last resort: a card that it does not hold is an error, and an illegal one a violation.
    int fallbacks() const override { return 0; }

protected:
    QString position() const override;
    void check() override;
    void act() override;

private:
    void move();

    const Deal& deal() const { return game().state().deal.value(); }

    void checkNewDeal();
    void checkCards();
    void checkPicture();
    void checkTricks();
    void checkPoints();
    void checkGamePoints();
    void noteGuessedScore();
    void tellTrick();
    void tellResult();
    QString dealName() const;

    /// What was noted of the deal on the table.
    struct Noted {
        std::vector<int> codes;
        Seat starter;
        PerPlayer<int> before;  ///< The game points.
        int matches = 0;
        std::optional<PerPlayer<int>> after;
    };
    std::optional<Noted> noted_;

    /// A watcher has seen in play a deal that he came into in the middle.
    bool cameInPlay_ = false;
    /// He has scored such a deal on a guess, and his game points may differ from the players' while he watches.
    bool guessedGamePoints_ = false;
};

}  // namespace velmora::santase
