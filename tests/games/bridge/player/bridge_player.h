#pragma once

#include "games/bridge/table/bridge.h"
#include "support/soak/table_player.h"

namespace velmora::bridge {

/// A point at which a card of the hands is seen, whatever lies on it.
QPointF visiblePoint(const Bridge& game, Card card);

/// Plays Bridge legally and at random, and holds the table to the laws of the game.
class BridgePlayer : public test::PlayerOf<Bridge> {
public:
    using PlayerOf::PlayerOf;

    int fallbacks() const override { return game().fallbacks(); }
    /// How many cards he has pressed so far.
    int cardsPressed() const { return cardsPressed_; }

protected:
    QString position() const override;
    void check() override;
    void act() override;

private:
    void call();

    const Deal& deal() const { return game().state().deal.value(); }
    const Match& match() const { return game().match(); }

    void checkNewDeal();
    void checkCards();
    void checkPicture();
    void checkTrick();
    void checkAuction();
    void checkRubber();
    void checkBoard();
    void tellTrick();
    void tellResult();

    /// What was noted of the deal on the table.
    struct Noted {
        Hands dealt;
        Seat dealer;
        Match before;
        int matches = 0;
        /// The tricks that were seen complete.
        int tricks = 0;
        std::optional<Seat> leader;
        /// The match once the deal was scored.
        std::optional<Match> after;
    };
    std::optional<Noted> noted_;
    int cardsPressed_ = 0;
};

}  // namespace velmora::bridge
