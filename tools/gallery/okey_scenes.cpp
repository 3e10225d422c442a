/*
 * Plays an Okey match to its end and pictures it on the way, each wait going on from where the
 * last one stopped. The player object drives the game, but the script makes one drag itself.
 */
#include "gallery/scene.h"
#include "games/okey/player/okey_player.h"
#include "games/okey/view/layout.h"

namespace velmora::gallery {
namespace {

using namespace okey;

const Scene table("okey", [](Studio& studio) {
    studio.startGame("OKEY");
    test::Referee referee;
    OkeyPlayer player({studio, referee});
    const DealState& now = player.game().state();
    const auto shootWhen = [&](const QString& name, const std::function<bool()>& moment) {
        player.playUntil(moment, 5h);
        studio.settleAndShoot(name);
    };

    shootWhen("mid-deal", [&] { return now.deal->BroiHodove() > 12 && now.deal->HaveToGet(kOwnSeat); });

    const QPointF offered = studio.onTable(centreOfTile(Talon1Re(Seat(kPlayers))));
    studio.user().press(offered);
    studio.user().moveTo(studio.onTable(centreOfTile(BoardRect(lower(8))) + QPointF(12, -16)));
    // Taken with the button still down; the release below is back at the point of the press.
    studio.shoot("drag");
    studio.user().release(offered);

    shootWhen("deal-result", [&] { return now.laidOpen.has_value(); });
    studio.click("OK");
    studio.shoot("finished-hand");

    shootWhen("show-offer", [&] { return now.Shown && now.deal->KoiENaRed() == kOwnSeat; });
    // Waits for more than four entries and for no window on top, so that the score is not opened
    // over another window.
    player.playUntil([&] { return player.game().match().rez().size() > 4 && !studio.top(); }, 5h);
    player.game().infoScoring();
    studio.settleAndShoot("score");

    shootWhen("match-end", [&, before = player.matchesRecorded()] { return player.matchesRecorded() > before; });
});

}  // namespace
}  // namespace velmora::gallery
