#include "games/bridge/player/bridge_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

// A rubber has no last deal: it goes on for as long as the contracts go down.
const SoakEntry rubber(
    "rubber", {.code = "Bridge", .variant = 1, .player = makePlayer<bridge::BridgePlayer>, .longestMatch = 6h});
const SoakEntry duplicate("duplicate", {.code = "Bridge", .variant = 2, .player = makePlayer<bridge::BridgePlayer>});

}  // namespace
}  // namespace velmora::test
