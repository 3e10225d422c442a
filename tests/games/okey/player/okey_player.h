#pragma once

#include "games/okey/computer/computer_player.h"
#include "games/okey/table/okey.h"
#include "support/soak/table_player.h"

namespace velmora::okey {

/// Plays Okey as the computer would, with a fidget now and then, and holds the table to the laws of the game.
class OkeyPlayer : public velmora::test::PlayerOf<OKEY> {
public:
    using PlayerOf::PlayerOf;

    int fallbacks() const override { return game().fallbacks(); }

    /// Turns a tile of the rack over, by a press with Ctrl held.
    void flip(Slot slot);

protected:
    QString position() const override;
    void check() override;
    void act() override;

private:
    void fidget();
    void make(Show) {}
    void make(Draw draw);
    void make(RackMove move);
    void make(Discard discard);
    void make(Finish finish);
    void doublePress(QPointF point);

    const Deal& deal() const { return game().state().deal.value(); }
    const Rack& rack() const { return deal().rackOf(kOwnSeat); }

    void checkNewDeal();
    void checkTurn();
    void checkPicture();
    void checkResult();
    void tellResult();

    /// The rest of a finish that is being laid out, and the turn for which it was planned.
    Moves plan_;
    std::pair<int, int> plannedIn_;

    /// What was noted of the deal on the table.
    struct Noted {
        int number = 0;
        int matches = 0;
        /// The match as the deal before left it; unknown for a deal that the client did not see begin.
        std::optional<Match> before;
        std::optional<Match> after;
        Seat lastToMove;
        /// Whether the deal was seen in play. Only then are the points those that its end left: a watcher starts the
        /// match over once he has seen the winners, while the finished deal still lies on his table.
        bool seenInPlay = false;
    };
    std::optional<Noted> noted_;
};

/// Puts a deal of the test's choosing in place of the one in play, which no seed could be found for.
void arrangeTiles(OKEY& game, Deal deal);

}  // namespace velmora::okey
