#pragma once

#include <optional>
#include <vector>

#include "games/ludo/rules/board.h"

namespace velmora::ludo {

inline constexpr int kDieFaces = 6;

/// Whose turn it is, and what the die shows.
struct Turn {
    /// The seat on turn.
    Seat KoiENaRed;
    /// The last throw.
    int dice1 = kDieFaces;
    /// That throw still waits for its move.
    bool zar = false;

    bool operator==(const Turn&) const = default;
};

/// A move that has been made, with what there is to show and send for it.
struct Moved {
    Place from;
    Place to;
    /// The slot that the other clients are told, whether or not the pawn finished.
    FinishSlot slot;
    std::vector<SeatPawn> captured;
};

/// One game, until the first seat is home. It knows nothing of time, nor of who throws and moves for a seat.
///
/// Throws and moves are checked: one that is not allowed changes nothing.
class Game {
public:
    explicit Game(Seat starter) : starter_(starter), turn_{starter} {}
    /// Goes on from there.
    Game(Seat starter, const Board& board, Turn turn) : starter_(starter), board_(board), turn_(turn) {}

    const Board& board() const { return board_; }
    const Turn& turn() const { return turn_; }

    /// The seat that started this game.
    Seat KoiZapochva() const { return starter_; }
    Seat nextStarter() const { return starter_.next(kPlayers); }
    /// The seat on turn.
    Seat KoiENaRed() const { return turn_.KoiENaRed; }
    /// The throw that waits for its move.
    std::optional<int> mdice1() const { return turn_.zar ? std::optional(turn_.dice1) : std::nullopt; }

    std::optional<Seat> winner() const;

    /// Where the waiting throw takes the pawn, with its default finish slot; nowhere if it may not move now.
    std::optional<Place> target(Seat seat, Pawn pawn) const;
    /// Whether the pawn may move now.
    bool CanPlayPionka(Seat seat, Pawn pawn) const { return target(seat, pawn).has_value(); }
    /// Whether any of the seat's pawns may.
    bool CanPlay(Seat seat) const;
    /// The pawn that is moved when the time runs out: the first that may.
    std::optional<Pawn> PlayRnd() const;

    /// Ends a waiting throw that no pawn can use, if there is one. The turn passes unless it was a six.
    bool dropUnplayableThrow();

    /// Drops an unplayable throw, then takes this one for whoever is on turn after that. False if the value is not on
    /// the die, a move is still owed or the game is over.
    bool ThrowDice(int value);

    /// Moves the pawn by the waiting throw and captures what stands there. The turn passes unless the throw was a six
    /// or the move won the game.
    std::optional<Moved> ChangePlaces(Pawn pawn, Seat seat, std::optional<FinishSlot> slot = std::nullopt);

    /// The game as the client at `viewer` numbers seats and squares.
    Game seenFrom(Seat viewer) const;

    bool operator==(const Game&) const = default;

private:
    std::vector<SeatPawn> capture(int square, Seat mover);
    void endThrow();

    Seat starter_;
    Board board_;
    Turn turn_;
};

}  // namespace velmora::ludo
