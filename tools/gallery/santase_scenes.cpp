#include "gallery/scene.h"
#include "games/santase/player/santase_player.h"
#include "games/santase/view/layout.h"
#include "games/santase/view/score_santase_window.h"

namespace velmora::gallery {
namespace {

using namespace santase;

const Scene table("santase", [](Studio& studio) {
    studio.startGame("Schnapsen (66)");
    test::Referee referee;
    SantasePlayer player({studio, referee});
    const DealState& now = player.game().state();
    const auto cards = [&]() -> const Position& { return now.deal->position(); };
    const auto shootWhen = [&](const QString& name, const std::function<bool()>& moment) {
        player.playUntil(moment, 5h);
        studio.settleAndShoot(name);
    };

    shootWhen("mid-deal", [&] { return cards().hand == 3 && cards().strelka; });
    player.playUntil([&] { return now.flights.empty() && cards().mayClose(kOwnSeat); }, 5h);
    studio.user().moveTo(studio.onTable(QRectF(CardsPos(kFaceUpSlot), kCardSize).center()));
    studio.settleAndShoot("hint");
    shootWhen("marriage", [&] { return now.announcement && now.announcement->o2040 == kOtherSeat && !now.endgame; });
    shootWhen("closed", [&] { return cards().close && cards().player_cards() == 4 && cards().trick.size() == 1; });

    shootWhen("deal-score", [&] { return cards().hand >= 11 && now.open_rez_dlg; });
    studio.click("Details");
    studio.settleAndShoot("details");

    shootWhen("match-end", [&, before = player.matchesRecorded()] { return player.matchesRecorded() > before; });
});

}  // namespace
}  // namespace velmora::gallery
