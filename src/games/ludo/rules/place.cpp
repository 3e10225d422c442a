/*
 * Works out where a throw takes a pawn, how far it still has to go, and how its place is written
 * as one number. Track squares are shared by all seats, so each step first measures the distance
 * from the seat's own start square.
 */
#include "games/ludo/rules/place.h"

namespace velmora::ludo {
namespace {

constexpr int kThrowToLeaveYard = 6;
constexpr int kWholeWay = kTrackLength + kStepsToFinish;

std::optional<Place> homeStep(int step, FinishSlot slot) {
    // The finish needs an exact throw: from lane step 4 a 3 would give step 7, so the pawn may not
    // move.
    if (step > kStepsToFinish) return std::nullopt;
    return step == kStepsToFinish ? Place::finish(slot) : Place::lane(step);
}

int homeCodes(Seat seat) {
    // Lane steps 1 to 5 and slots 6 to 9 share the last digit, so seat 2 uses 121 to 129.
    return 100 + 10 * seat.number();
}

}  // namespace

std::optional<Place> placeAfter(Place from, Seat seat, int die, FinishSlot slot) {
    switch (from.area) {
        case Area::Yard:
            if (die == kThrowToLeaveYard) return Place::track(startSquare(seat));
            break;
        case Area::Track:
            if (!turnsHome(from.index, die, seat)) return Place::track(squareAfter(from.index, die));
            // Distance 55 is the last square before the lane. Seat 1 on square 53 with a 4 gets 53
            // + 4 - 55, lane step 2.
            return homeStep(distance(from.index, seat) + die - (kTrackLength - 1), slot);
        case Area::Lane: return homeStep(from.index + die, slot);
        case Area::Finish: break;
    }
    return std::nullopt;
}

int pipsLeft(Place place, Seat seat) {
    switch (place.area) {
        case Area::Yard: return kWholeWay + kThrowToLeaveYard;
        case Area::Track: return kWholeWay - distance(place.index, seat);
        case Area::Lane: return kStepsToFinish - place.index;
        case Area::Finish: break;
    }
    return 0;
}

int positionCode(Place place, Seat seat, Pawn pawn) {
    if (place.area == Area::Yard) return 200 + 10 * seat.number() + number(pawn);
    return place.area == Area::Track ? place.index : homeCodes(seat) + place.index;
}

std::optional<Place> placeFromCode(int code, Seat seat, Pawn pawn) {
    if (code < 0) return std::nullopt;
    if (code < kTrackLength) return Place::track(code);
    // Only this pawn's own yard code matches: 223 is seat 2's pawn 3 and is refused for any other.
    if (code == positionCode(Place::yard(), seat, pawn)) return Place::yard();
    const int step = code - homeCodes(seat);
    if (step >= 1 && step < kStepsToFinish) return Place::lane(step);
    if (const auto slot = checkedSlot(step)) return Place::finish(*slot);
    return std::nullopt;
}

}  // namespace velmora::ludo
