/*
 * Adds the game with code 358 to the soaks, chosen as sergeant-major.
 */
#include "games/sergeant_major/player/sergeant_major_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

const SoakEntry entry("sergeant-major", {.code = "358", .player = makePlayer<sergeant_major::SergeantMajorPlayer>});

}  // namespace
}  // namespace velmora::test
