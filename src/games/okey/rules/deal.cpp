/*
 * Applies the moves of one deal to a Position that isPossible has accepted. Each move method tests
 * the turn and the tiles before it changes anything, so a refused move leaves no trace. A turn is
 * a draw from fourteen tiles to fifteen and then a discard back to fourteen; a starter who was
 * dealt fifteen only discards. Once an ending is set no seat is to move, which stops everything
 * but rack moves and flips.
 */
#include "games/okey/rules/deal.h"

namespace velmora::okey {

std::optional<Deal> Deal::from(Position position) {
    if (!isPossible(position)) return std::nullopt;
    return Deal(std::move(position));
}

int Deal::BroiOstavashti() const {
    std::size_t left = 0;
    for (const Pile& stack : now_.Talon2) left += stack.size();
    return static_cast<int>(left);
}

std::optional<DrawSource> Deal::openStack() const {
    for (int stack = 0; stack < kStacks; ++stack) {
        if (!now_.Talon2[stack].empty()) return DrawSource::stack(stack);
    }
    return std::nullopt;
}

/// Only a tile that was dealt can be shown: in the seat's first turn, before it draws.
bool Deal::isTimeToShow(Seat seat) const {
    // With 0 to 3 discards made, the seat to move is in its first turn. A starter with fifteen
    // tiles does not have to draw, so the test for 0 discards is what lets it show.
    return isToMove(seat) && BroiHodove() < kPlayers && (HaveToGet(seat) || BroiHodove() == 0);
}

std::optional<Slot> Deal::showableTwin() const {
    if (fin1_ || !isTimeToShow(KoiENaRed())) return std::nullopt;
    return rackOf(KoiENaRed()).find(kSlotsByColumn, indicator());
}

bool Deal::apply(Seat seat, const Move& move) {
    struct Mover {
        Deal& deal;
        Seat seat;
        bool operator()(Show show) const { return deal.Finnished1(seat, show); }
        bool operator()(Draw draw) const { return deal.GetPool(seat, draw); }
        bool operator()(RackMove move) const { return deal.ChangePlaces(seat, move); }
        bool operator()(Discard discard) const { return deal.TakePool(seat, discard); }
        bool operator()(Finish finish) const { return deal.Finnished2(seat, finish); }
    };
    return std::visit(Mover{*this, seat}, move);
}

bool Deal::Finnished1(Seat seat, Show show) {
    // Flips are not sent, so a twin that is face down here may be face up for its holder.
    const std::optional<Tile>& tile = rackOf(seat)[show.twin];
    if (showMade_ || !isTimeToShow(seat) || !tile || tile->faceUp() != indicator()) return false;
    // Being asked sets just fin1_, which silences showableTwin but still lets the show through
    // here; showMade_ is what refuses a second one.
    fin1_ = showMade_ = true;
    return true;
}

Pile* Deal::drawPile(DrawSource source) {
    if (source.isPile()) return &now_.Talon1[KoiENaRed().next(kPlayers, -1)];
    // With all stacks empty openStack has no value and equals no source, so the answer is null.
    return source == openStack() ? &now_.Talon2[source.code()] : nullptr;
}

bool Deal::GetPool(Seat seat, Draw draw) {
    Pile* pile = drawPile(draw.source);
    // drawPile goes by the seat to move, so HaveToGet must confirm that this is that seat.
    if (!HaveToGet(seat) || !pile || pile->empty() || rackOf(seat).holds(draw.to)) return false;
    const Tile tile = pile->back();
    pile->pop_back();
    now_.Boards[seat][draw.to] = seat == kOwnSeat && isOkey(tile) ? tile.faceDown() : tile;
    return true;
}

bool Deal::ChangePlaces(Seat seat, RackMove move) {
    Rack& rack = now_.Boards[seat];
    if (!rack.holds(move.from) || rack.holds(move.to)) return false;
    rack[move.to] = rack.take(move.from);
    return true;
}

bool Deal::TakePool(Seat seat, Discard discard) {
    if (!HaveToTake(seat) || !rackOf(seat).holds(discard.from)) return false;
    now_.Talon1[seat].push_back(now_.Boards[seat].take(discard.from).faceUp());
    now_.KoiENaRed = seat.next(kPlayers);
    ++now_.BroiHodove;
    return true;
}

bool Deal::Finnished2(Seat seat, Finish finish) {
    const std::optional<Tile>& closing = rackOf(seat)[finish.closing];
    if (!HaveToTake(seat) || !closing || !declarableWay(static_cast<int>(finish.way))) return false;
    // The turn does not pass and the closing tile stays on the rack, so nextStarter gives the seat
    // after the finisher.
    now_.ending = Ending{finish.way, seat, finish.closing};
    closedWithOkey_ = isOkey(*closing);
    return true;
}

bool Deal::flip(Slot slot) {
    std::optional<Tile>& tile = now_.Boards[kOwnSeat][slot];
    if (!tile) return false;
    tile = tile->isFaceDown() ? tile->faceUp() : tile->faceDown();
    return true;
}

bool Deal::endIfExhausted() {
    // A tile on the offered pile does not keep the deal going.
    if (!HaveToGet(KoiENaRed()) || openStack()) return false;
    now_.ending = Ending{FinishWay::StacksExhausted};
    return true;
}

}  // namespace velmora::okey
