/*
 * Plays a Ludo game from its start to a winner and on to the offer of a new one, with pictures on
 * the way; off Android, one is taken while a pawn is held in mid-drag.
 */
#include "gallery/scene.h"
#include "games/ludo/player/ludo_player.h"

namespace velmora::gallery {
namespace {

using namespace ludo;

const Scene table("ludo", [](Studio& studio) {
    studio.startGame("Ludo");
    test::Referee referee;
    LudoPlayer player({studio, referee});
    const Game& game = player.game().game();
    studio.settleAndShoot("start");

    player.playUntil([&] { return game.CanPlay(kOwnSeat) && game.board().FindPip()[kOwnSeat] < 170; }, 5h);
    studio.settleAndShoot("mid-game");

    if (!studio.app.kit.stage.isAndroid()) {
        // Needs a move to be there: the wait above ended on a turn in which the own seat can play.
        const Pawn pawn = game.PlayRnd().value();
        const QPointF from = ownPawnPoint(game.board(), pawn);
        const QPointF aside = studio.onTable(from + QPointF(14, -20));
        studio.user().press(studio.onTable(from));
        studio.user().moveTo(aside);
        studio.settleAndShoot("drag");
        studio.user().release(aside);
    }

    player.playUntil([&] { return game.winner().has_value(); }, 5h);
    studio.settleAndShoot("winner");
    studio.click("OK");
    studio.settleAndShoot("new-game");
});

}  // namespace
}  // namespace velmora::gallery
