#pragma once

#include "support/soak/referee.h"
#include "support/soak/soak_game.h"

namespace velmora::test {

/// Whether the user can do something, or need only wait: a window is on view, the menu bar answers, or a game loads.
bool hasAWayOn(Main& app);

/// Works a client at random for that many events: presses, drags, keys, menu commands, changes of language and of
/// game. In between, the game's test player makes real moves, so that every phase gets its share.
///
/// It is a violation if the client logs an error, leaves the user without a way on, or keeps anything of a game that
/// has ended. `finished` counts the events.
SoakReport soakRandomInput(const SoakGame& game, int events, std::uint64_t seed);

}  // namespace velmora::test
