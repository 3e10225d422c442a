#pragma once

#include <optional>

#include "games/ludo/computer/situation.h"
#include "games/ludo/rules/game.h"

namespace velmora::ludo {

/// What a track square is worth to the seat, by the prey within a throw ahead and the threats within a throw behind.
int HowGoodIsPos(int square, const Situation& s);

/// How much the seat on turn would like to move that pawn; nothing if it may not.
std::optional<int> moveScore(const Game& game, Pawn pawn);

/// The pawn that the seat on turn moves: the first with the best score. Nothing if none may move.
std::optional<Pawn> Intelect(const Game& game);

}  // namespace velmora::ludo
