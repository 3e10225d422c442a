/*
 * Lists Belote, played as variant 4, among the games that can be soaked.
 */
#include "games/belote/player/belote_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

const SoakEntry entry("belote", {.code = "Belote", .variant = 4, .player = makePlayer<belote::BelotePlayer>});

}  // namespace
}  // namespace velmora::test
