/*
 * Plays one four-player Belote game through and pictures it when a condition on the live deal
 * state or the open windows comes true; a second scene pictures two smaller score sheets. The
 * conditions have to stand in the order of play, as each wait goes on from where the last one
 * stopped.
 */
#include "gallery/scene.h"
#include "games/belote/player/belote_player.h"
#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "games/belote/view/score_belot_window.h"
#include "games/belote/view/small_table_score_windows.h"

namespace velmora::gallery {
namespace {

using namespace belote;

const Scene table("belote", [](Studio& studio) {
    studio.startGame("Belote", 4);
    test::Referee referee;
    BelotePlayer player({studio, referee});
    const DealState& now = player.game().state();
    const auto shootWhen = [&](const QString& name, const std::function<bool()>& moment) {
        player.playUntil(moment, 5h);
        studio.settleAndShoot(name);
    };
    // The id is captured by value, as the returned predicate outlives this call.
    const auto open = [&](const QString& id) { return [&, id] { return studio.openWindows().contains(id); }; };
    const auto anySeat = [](const auto& test) { return std::ranges::any_of(allSeats(kPlayers), test); };

    shootWhen("bid", [&] { return now.anons && now.anons->bid != Bid::Pass; });
    shootWhen("bidding", open(NaddavaneBelotWindow::kId));
    shootWhen("declarations", open(AnnouncementBelotWindow::kId));
    shootWhen("first-trick", [&] {
        return now.deal->strelka() && anySeat([&](Seat seat) { return !now.deal->labelsShown(seat).empty(); });
    });
    // Three cards of four: the picture catches the trick one card short.
    shootWhen("mid-deal", [&] { return now.deal->hand() == 3 && now.deal->trick().cards.size() == 3; });

    shootWhen("deal-score", [&] {
        return open(ScoreBelotWindow::kId)() && anySeat([&](Seat seat) { return !now.m_rez->dis[seat][0]; });
    });
    studio.click("Details");
    studio.settleAndShoot("details");
    studio.click("OK");
    studio.click("OK");
    studio.settleAndShoot("running-score");

    // The count is taken as the lambda is made, before play resumes, so only a match recorded from
    // here on ends the wait: from 0 it stops at 1.
    shootWhen("match-end", [&, before = player.matchesRecorded()] { return player.matchesRecorded() > before; });
});

const Scene smallTables("belote-score", [](Studio& studio) {
    studio.startGame("Belote", 4);
    studio.shootWindow(ScoreBelot2Window::kId, "two-players");
    studio.shootWindow(ScoreBelot3Window::kId, "three-players");
});

}  // namespace
}  // namespace velmora::gallery
