#include "gallery/scene.h"
#include "games/sergeant_major/player/sergeant_major_player.h"
#include "games/sergeant_major/view/blato_get_cards_window.h"
#include "games/sergeant_major/view/naddavane_blato_window.h"

namespace velmora::gallery {
namespace {

using namespace sergeant_major;

const Scene table("sergeant-major", [](Studio& studio) {
    studio.startGame("358");
    test::Referee referee;
    SergeantMajorPlayer player({studio, referee});
    const DealState& now = player.game().state();
    const auto shootWhen = [&](const QString& name, const std::function<bool()>& moment) {
        player.playUntil(moment, 5h);
        studio.settleAndShoot(name);
    };
    const auto at = [&](Phase phase) { return [&, phase] { return now.Faza == phase; }; };

    shootWhen("targets", at(Phase::TargetsShown));
    shootWhen("mid-deal", [&] { return now.deal->hand() == 4 && now.deal->strelka(); });
    shootWhen("deal-score", at(Phase::Results));
    shootWhen("draw-alert", at(Phase::DrawAlert));
    shootWhen("declaration", [&] {
        return studio.openWindows().contains(NaddavaneBlatoWindow::kId) && player.game().match().brgame() > kPlayers;
    });
    shootWhen("exchange", [&] { return now.input.SelectT.has_value(); });

    player.playUntil([&] { return now.userDraws && now.deal->progress().LastResult[kOwnSeat] > 1; }, 5h);
    player.takeTurn();
    studio.settleAndShoot("draw");

    shootWhen("running-score", [&] { return player.game().match().over(); });
    studio.click("OK");
    studio.settleAndShoot("match-end");
});

}  // namespace
}  // namespace velmora::gallery
