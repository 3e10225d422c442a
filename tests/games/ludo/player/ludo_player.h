#pragma once

#include "games/ludo/table/nssc.h"
#include "support/soak/table_player.h"

namespace velmora::ludo {

/// Plays Ludo legally and at random, in every way that the pointer offers, and holds the table to the laws of the game.
class LudoPlayer : public test::PlayerOf<NSSC> {
public:
    using PlayerOf::PlayerOf;

    /// The computer has no second way to find a move: if it finds none the module logs an error.
    int fallbacks() const override { return 0; }

protected:
    QString position() const override;
    void check() override;
    void act() override;

private:
    void move();

    const Game& now() const { return game().game(); }

    void checkBoard();
    void checkPicture();
    void checkStates();
    void checkEnd();
    void checkCourse(const Game& before);
    void checkMove(const Game& before);

    std::optional<Game> seen_;
};

}  // namespace velmora::ludo
