/*
 * Chooses the pawn that a computer player moves. Intelect() compares the moveScore() of the pawns,
 * which is worked out by a different rule for leaving the yard, moving along the track, turning
 * home and moving in the lane. These rules weigh a Situation, the board as it stands before the
 * move, and nothing here changes the game.
 */
#include "games/ludo/computer/computer_player.h"

#include <algorithm>
#include <array>

namespace velmora::ludo {
namespace {

/// A weight for an opponent one to six squares away.
using Weights = std::array<int, kDieFaces>;

constexpr Weights kNearStart{20, 19, 18, 17, 16, 14};
constexpr Weights kLeftBehind{40, 39, 38, 37, 36, 34};
constexpr int kAhead = 1;
constexpr int kBehind = -1;

// Adds one weight for each square that holds opponents, however many pawns stand there. Direction
// 1 looks ahead of the seat's start and -1 behind it.
int opponentsAroundStart(const Situation& s, int direction, const Weights& weights) {
    int sum = 0;
    for (int steps = 1; steps <= kDieFaces; ++steps) {
        if (s.opponentOn(squareAfter(startSquare(s.seat), direction * steps))) sum += weights[steps - 1];
    }
    return sum;
}

int preyAhead(int square, const Situation& s) {
    int sum = 0;
    // Squares past the point where the pawn turns home are out of its reach, so prey there does
    // not count.
    for (int steps = 1; steps <= kDieFaces && !turnsHome(square, steps, s.seat); ++steps) {
        const int there = squareAfter(square, steps);
        if (const auto prey = s.opponentOn(there)) {
            // Prey 20 squares from its own start is worth 5 + 20 = 25, or 55 if its seat is
            // racing.
            sum += 5 + distance(there, prey->seat) + (s.isRacing(prey->seat) ? 30 : 0);
        }
    }
    return sum;
}

int threatsBehind(int square, const Situation& s) {
    int threats = 0;
    for (int steps = 1; steps <= kDieFaces; ++steps) {
        const int there = squareAfter(square, -steps);
        const auto hunter = s.opponentOn(there);
        // A hunter that would turn into its own lane before reaching the square is no threat, and
        // one whose seat is racing is not counted either.
        if (hunter && !turnsHome(there, steps, hunter->seat) && !s.isRacing(hunter->seat)) ++threats;
    }
    return threats;
}

int pipsOnTrack(const Situation& s) {
    int pips = 0;
    for (Pawn pawn : kPawns) {
        const Place place = s.board.PPos(s.seat, pawn);
        if (place.area == Area::Track) pips += pipsLeft(place, s.seat);
    }
    return pips;
}

int leavingYard(const Situation& s) {
    const int start = startSquare(s.seat);
    // Opponents in front of the start are prey for the new pawn and those behind it are hunters,
    // hence the difference.
    int score = opponentsAroundStart(s, kAhead, kNearStart) - opponentsAroundStart(s, kBehind, kNearStart);
    // With little to do on the track, throws would soon go to waste.
    score += 3 * std::max(0, 80 - pipsOnTrack(s));
    if (const auto victim = s.opponentOn(start)) score += 60 * victim->pawns;
    if (s.hasOwnPawnOn(start)) score -= 120;
    return score;
}

int capturing(const Situation& s, int square) {
    const auto victim = s.opponentOn(square);
    if (!victim) return 0;
    const int itsLead = std::max(0, s.pip[s.seat] - s.pip[victim->seat]);
    // Two pawns 10 squares from their start, of a seat with 12 pips fewer to go, give 150 + 6 * 10
    // * 2 + 2 * 12 = 294.
    return 150 + 6 * distance(square, victim->seat) * victim->pawns + 2 * itsLead;
}

int alongTrack(const Situation& s, int from, int to) {
    int score = distance(from, s.seat) + capturing(s, to) + 3 * (HowGoodIsPos(to, s) - HowGoodIsPos(from, s));
    // HowGoodIsPos() has already taken wayLeft() off a live start, which the factor 3 above turns
    // into a gain for leaving it. This takes two of the three back.
    if (s.isLiveStart(from)) score -= 2 * s.wayLeft(from);
    if (s.hasOwnPawnOn(to)) score -= 30;
    return score;
}

int turningHome(const Situation& s) {
    return 100 + opponentsAroundStart(s, kBehind, kLeftBehind);
}

int alongLane(const Situation& s, Place to) {
    // Reaching the finish earns something only when the seat has fewer than 30 pips left; before
    // that, other moves come first.
    if (to.area == Area::Finish) return s.pip[s.seat] < 30 ? 50 : 0;
    return -5 * s.board.countOn(s.seat, to);
}

}  // namespace

int HowGoodIsPos(int square, const Situation& s) {
    const int way = s.wayLeft(square);
    return preyAhead(square, s) - threatsBehind(square, s) * (way + 5) - (s.isLiveStart(square) ? way : 0);
}

std::optional<int> moveScore(const Game& game, Pawn pawn) {
    const std::optional<Place> to = game.target(game.KoiENaRed(), pawn);
    if (!to) return std::nullopt;
    const Situation s(game.board(), game.KoiENaRed());
    const Place from = s.board.PPos(s.seat, pawn);
    if (from.area == Area::Yard) return leavingYard(s);
    if (from.area == Area::Lane) return alongLane(s, *to);
    return 4 + (to->area == Area::Track ? alongTrack(s, from.index, to->index) : turningHome(s));
}

std::optional<Pawn> Intelect(const Game& game) {
    // Without this check all scores could be empty, and max_element() would still return the first
    // pawn.
    if (!game.CanPlay(game.KoiENaRed())) return std::nullopt;
    // An empty optional is less than any score, even a negative one, so a pawn that may not move
    // loses to one that may. On a tie the earlier pawn in kPawns wins.
    return *std::ranges::max_element(kPawns, {}, [&](Pawn pawn) { return moveScore(game, pawn); });
}

}  // namespace velmora::ludo
