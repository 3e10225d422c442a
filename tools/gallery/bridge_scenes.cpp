/*
 * Pictures two kinds of Bridge game, each through a Sitting that joins the studio, the referee and
 * the player. A scene gives a moment as a condition on the deal state, the match or the open
 * windows; the sitting plays until it holds, and the next wait goes on from there.
 */
#include "gallery/scene.h"
#include "games/bridge/player/bridge_player.h"
#include "games/bridge/view/naddavane_bridge_window.h"
#include "games/bridge/view/result_window.h"

namespace velmora::gallery {
namespace {

using namespace bridge;

/// A game against the computer that is played on from one picture to the next.
struct Sitting {
    // The members, the player included, are built before this body starts the game.
    Sitting(Studio& studio, Variant type) : studio(studio) { studio.startGame("Bridge", static_cast<int>(type)); }

    void shootWhen(const QString& name, const std::function<bool()>& moment) {
        player.playUntil(moment, 10h);
        studio.settleAndShoot(name);
    }

    bool isOpen(const QString& id) const { return studio.openWindows().contains(id); }
    const DealState& now() const { return player.game().state(); }
    const Match& match() const { return player.game().match(); }

    Studio& studio;
    test::Referee referee;
    // Built from the two members above, so it must stay declared below them.
    BridgePlayer player{{studio, referee}};
};

const Scene rubber("bridge", [](Studio& studio) {
    Sitting at(studio, Variant::Rubber);
    at.shootWhen("call", [&] { return at.now().anons && at.now().anons->call != kPass; });
    at.shootWhen("bidding",
                 [&] { return at.isOpen(NaddavaneBridgeWindow::kId) && at.now().deal->auction().contract(); });
    // Play goes on until each seat in turn has been dummy, over as many deals as that takes; a
    // seat that is dummy before its turn in the loop must be so again.
    for (const Seat dummy : allSeats(kPlayers)) {
        at.shootWhen("dummy-" + QString::number(dummy.number()), [&] {
            const Deal& deal = *at.now().deal;
            return deal.hand() == 2 && deal.trick().cards.size() == 3 && deal.contract().Mor() == dummy;
        });
    }
    at.shootWhen("whole-deal", [&] { return at.now().Faza == Phase::ShowingDeal; });
    at.shootWhen("result", [&] { return at.now().Faza == Phase::ShowingResult; });
    at.shootWhen("rubber-sheet", [&] { return at.match().Rubber && at.isOpen(ResultWindow::idFor(Variant::Rubber)); });
    studio.click("OK");
    studio.settleAndShoot("match-end");
});

const Scene duplicate("bridge-duplicate", [](Studio& studio) {
    Sitting at(studio, Variant::Duplicate);
    at.shootWhen("result", [&] { return at.now().Faza == Phase::ShowingResult; });
    at.shootWhen("boards",
                 [&] { return at.match().BroiIgri == 3 && at.isOpen(ResultWindow::idFor(Variant::Duplicate)); });
});

}  // namespace
}  // namespace velmora::gallery
