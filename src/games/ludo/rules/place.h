#pragma once

#include <array>
#include <compare>
#include <optional>

#include "core/seat.h"

namespace velmora::ludo {

inline constexpr int kPlayers = 4;
inline constexpr int kTrackLength = 56;
/// The steps from the last track square to the finish: five of the home lane, and one more.
inline constexpr int kStepsToFinish = 6;

template <class T>
using PerPlayer = PerSeat<T, kPlayers>;

/// One of a seat's four pawns, with the number of the wire.
enum class Pawn { First = 1, Second, Third, Fourth };

/// One of a seat's four finish slots, with the number of the wire.
enum class FinishSlot { First = kStepsToFinish, Second, Third, Fourth };

inline constexpr std::array kPawns{Pawn::First, Pawn::Second, Pawn::Third, Pawn::Fourth};
inline constexpr std::array kFinishSlots{FinishSlot::First, FinishSlot::Second, FinishSlot::Third, FinishSlot::Fourth};

constexpr int number(Pawn pawn) {
    return static_cast<int>(pawn);
}

constexpr int number(FinishSlot slot) {
    return static_cast<int>(slot);
}

/// For numbers from outside.
constexpr std::optional<Pawn> checkedPawn(int value) {
    if (value < number(Pawn::First) || value > number(Pawn::Fourth)) return std::nullopt;
    return static_cast<Pawn>(value);
}

constexpr std::optional<FinishSlot> checkedSlot(int value) {
    if (value < number(FinishSlot::First) || value > number(FinishSlot::Fourth)) return std::nullopt;
    return static_cast<FinishSlot>(value);
}

/// The slot that a pawn takes unless its player picks another, even if a pawn stands there already.
constexpr FinishSlot defaultSlot(Pawn pawn) {
    return kFinishSlots.at(number(pawn) - 1);
}

/// The square that lies so many steps further along the track, or back when negative.
constexpr int squareAfter(int square, int steps) {
    return ((square + steps) % kTrackLength + kTrackLength) % kTrackLength;
}

constexpr int startSquare(Seat seat) {
    return kTrackLength / kPlayers * (seat.number() - 1);
}

/// How far a pawn of that seat has come when it stands on the square.
constexpr int distance(int square, Seat seat) {
    return squareAfter(square, -startSquare(seat));
}

/// Whether so many steps from the square take a pawn of that seat off the track.
constexpr bool turnsHome(int square, int steps, Seat seat) {
    return distance(square, seat) + steps >= kTrackLength;
}

enum class Area { Yard, Track, Lane, Finish };

/// Where a pawn stands. Only the track is shared; the other areas are those of the pawn's own seat.
struct Place {
    Area area = Area::Yard;
    /// The track square from 0, the lane step from 1, or the number of the finish slot.
    int index = 0;

    static constexpr Place yard() { return {}; }
    static constexpr Place track(int square) { return {Area::Track, square}; }
    static constexpr Place lane(int step) { return {Area::Lane, step}; }
    static constexpr Place finish(FinishSlot slot) { return {Area::Finish, number(slot)}; }

    constexpr auto operator<=>(const Place&) const = default;
};

/// Where that throw takes a pawn of the seat; nowhere if it may not move. `slot` is used if it finishes.
std::optional<Place> placeAfter(Place from, Seat seat, int die, FinishSlot slot);

/// What is left of the pawn's way. Leaving the yard counts as its six, and turning off the track as one pip extra.
int pipsLeft(Place place, Seat seat);

/// The place on the wire: the track square, 100 + 10 * seat + step or slot, or 200 + 10 * seat + pawn in the yard.
int positionCode(Place place, Seat seat, Pawn pawn);

/// The place with that code, if this pawn can stand there.
std::optional<Place> placeFromCode(int code, Seat seat, Pawn pawn);

}  // namespace velmora::ludo
