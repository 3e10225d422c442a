/*
 * Offers Okey to the soak runner under the name okey.
 */
#include "games/okey/player/okey_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

const SoakEntry entry("okey", {.code = "OKEY", .player = makePlayer<okey::OkeyPlayer>});

}  // namespace
}  // namespace velmora::test
