#include "games/santase/player/santase_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

const SoakEntry entry("santase", {.code = "Schnapsen (66)", .player = makePlayer<santase::SantasePlayer>});

}  // namespace
}  // namespace velmora::test
