/*
 * Makes Ludo a choice for the soak runner, with no variant given.
 */
#include "games/ludo/player/ludo_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

const SoakEntry entry("ludo", {.code = "Ludo", .player = makePlayer<ludo::LudoPlayer>});

}  // namespace
}  // namespace velmora::test
