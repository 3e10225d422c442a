#pragma once

#include <optional>
#include <utility>

#include "games/okey/rules/position.h"

namespace velmora::okey {

/// One deal, from the first discard to its end. It knows nothing of time, nor of who makes a seat's moves.
///
/// Every move is checked: one that is not allowed answers false and changes nothing.
class Deal {
public:
    /// Goes on from that position; nothing if no deal can look like it.
    static std::optional<Deal> from(Position position);

    const Position& position() const { return now_; }

    const Rack& rackOf(Seat seat) const { return now_.Boards[seat]; }
    const Pile& pileOf(Seat seat) const { return now_.Talon1[seat]; }
    Tile indicator() const { return now_._OKEY; }
    bool isOkey(Tile tile) const { return valueOf(tile, indicator()).isWild(); }

    /// The seat to move.
    Seat KoiENaRed() const { return now_.KoiENaRed; }
    /// The discards made so far.
    int BroiHodove() const { return now_.BroiHodove; }
    /// The tiles left in the stacks.
    int BroiOstavashti() const;

    /// The seat must draw now.
    bool HaveToGet(Seat seat) const { return isToMove(seat) && rackOf(seat).count() == kHandSize; }
    /// The seat must discard or finish now.
    bool HaveToTake(Seat seat) const { return isToMove(seat) && rackOf(seat).count() > kHandSize; }

    /// The one stack that may be drawn from, until all are empty.
    std::optional<DrawSource> openStack() const;
    /// The pile that the seat to move may draw from.
    const Pile& offeredPile() const { return pileOf(KoiENaRed().next(kPlayers, -1)); }

    /// The slot of the face-up indicator twin, if the seat to move may show it now and has not been asked before.
    std::optional<Slot> showableTwin() const;
    /// The player has been asked whether to show. The question is put once a deal.
    void noteShowOffered() { fin1_ = true; }

    /// Makes any of the moves below for that seat.
    bool apply(Seat seat, const Move& move);

    /// Shows the indicator's twin.
    bool Finnished1(Seat seat, Show show);
    /// Draws a tile. An okey lands face down on the rack of seat 1.
    bool GetPool(Seat seat, Draw draw);
    /// Moves a tile to an empty slot, which any seat may do at any time.
    bool ChangePlaces(Seat seat, RackMove move);
    /// Discards a tile, face up, and passes the turn.
    bool TakePool(Seat seat, Discard discard);
    /// Ends the deal with a finish. The hand is taken on trust: the computer lays out hands that are sound but that
    /// Finnished would want the other way round.
    bool Finnished2(Seat seat, Finish finish);

    /// Turns a tile on the rack of seat 1 face down or up again.
    bool flip(Slot slot);

    /// Ends the deal if the seat to move must draw and the stacks are empty.
    bool endIfExhausted();

    const std::optional<Ending>& ending() const { return now_.ending; }
    /// Whether a player finished with the okey as the closing tile.
    bool closedWithOkey() const { return closedWithOkey_; }
    /// The seat that starts the deal after this one.
    Seat nextStarter() const { return KoiENaRed().next(kPlayers); }

    bool operator==(const Deal&) const = default;

private:
    explicit Deal(Position position) : now_(std::move(position)) {}

    bool isToMove(Seat seat) const { return !now_.ending && seat == KoiENaRed(); }
    bool isTimeToShow(Seat seat) const;
    Pile* drawPile(DrawSource source);

    Position now_;
    /// The show has been offered or made.
    bool fin1_ = false;
    bool showMade_ = false;
    bool closedWithOkey_ = false;
};

}  // namespace velmora::okey
