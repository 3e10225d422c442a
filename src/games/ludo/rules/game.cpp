/*
 * Runs the turns of a game: a throw is set by ThrowDice(), used up by ChangePlaces() or dropped as
 * unplayable, and both ways end in endThrow(), which decides who is next. turn_.zar tells that a
 * throw is waiting, and target() offers no move without one.
 */
#include "games/ludo/rules/game.h"

#include <algorithm>

namespace velmora::ludo {

std::optional<Seat> Game::winner() const {
    for (Seat seat : allSeats(kPlayers)) {
        if (board_.IsFinnished(seat)) return seat;
    }
    return std::nullopt;
}

std::optional<Place> Game::target(Seat seat, Pawn pawn) const {
    if (!turn_.zar || seat != KoiENaRed()) return std::nullopt;
    return placeAfter(board_.PPos(seat, pawn), seat, turn_.dice1, defaultSlot(pawn));
}

bool Game::CanPlay(Seat seat) const {
    return std::ranges::any_of(kPawns, [&](Pawn pawn) { return CanPlayPionka(seat, pawn); });
}

std::optional<Pawn> Game::PlayRnd() const {
    for (Pawn pawn : kPawns) {
        if (CanPlayPionka(KoiENaRed(), pawn)) return pawn;
    }
    return std::nullopt;
}

bool Game::dropUnplayableThrow() {
    if (!turn_.zar || CanPlay(KoiENaRed())) return false;
    endThrow();
    return true;
}

bool Game::ThrowDice(int value) {
    // A throw that can still be played has to be played first.
    if (value < 1 || value > kDieFaces || CanPlay(KoiENaRed()) || winner()) return false;
    // This may pass the turn on, so the new value belongs to the seat on turn afterwards: if a 3
    // could not be played, the next seat gets it.
    dropUnplayableThrow();
    turn_.dice1 = value;
    turn_.zar = true;
    return true;
}

std::optional<Moved> Game::ChangePlaces(Pawn pawn, Seat seat, std::optional<FinishSlot> slot) {
    const std::optional<Place> to = target(seat, pawn);
    if (!to) return std::nullopt;
    Moved moved{board_.PPos(seat, pawn), *to, slot.value_or(defaultSlot(pawn))};
    // target() worked with the pawn's default slot; the slot asked for takes its place here.
    if (to->area == Area::Finish) moved.to = Place::finish(moved.slot);
    if (to->area == Area::Track) moved.captured = capture(to->index, seat);
    board_.put(seat, pawn, moved.to);
    // Has to follow put(), because endThrow() looks at the board to see whether this move brought
    // the last pawn home.
    endThrow();
    return moved;
}

/// No square is safe, and a stack goes home whole.
std::vector<SeatPawn> Game::capture(int square, Seat mover) {
    std::vector<SeatPawn> victims = board_.pawnsOn(square);
    // The mover's own pawns on the square stay, and the new one joins them.
    std::erase_if(victims, [&](SeatPawn standing) { return standing.seat == mover; });
    for (SeatPawn victim : victims) board_.put(victim.seat, victim.pawn, Place::yard());
    return victims;
}

void Game::endThrow() {
    turn_.zar = false;
    // A six keeps the turn, even one that could not be played, and so does a seat that has just
    // finished.
    if (turn_.dice1 != kDieFaces && !board_.IsFinnished(KoiENaRed())) turn_.KoiENaRed = KoiENaRed().next(kPlayers);
}

// Starter, board and turn must all be turned for the same viewer, or the seat on turn would not
// match its pawns.
Game Game::seenFrom(Seat viewer) const {
    Turn turn = turn_;
    turn.KoiENaRed = KoiENaRed().seenFrom(viewer, kPlayers);
    return {starter_.seenFrom(viewer, kPlayers), board_.seenFrom(viewer), turn};
}

}  // namespace velmora::ludo
