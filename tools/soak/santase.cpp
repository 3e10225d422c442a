#include "games/santase/player/santase_player.h"
#include "support/soak/soak_game.h"

namespace velmora::test {
namespace {

// The deal that a new host sends a watcher in the middle may be scored on a guess of who has taken a trick, and the
// watcher's player has to see it to know.
const SoakEntry entry("santase", {.code = "Schnapsen (66)",
                                  .player = makePlayer<santase::SantasePlayer>,
                                  .watcherBackAtOnce = true});

}  // namespace
}  // namespace velmora::test
