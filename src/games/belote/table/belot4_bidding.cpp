#include "games/belote/rules/voices.h"
#include "games/belote/table/belot4.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"

namespace velmora::belote {

/// One turn of the bidding.
void Belot4::onTimer2() {
    if (now_.Faza != Phase::Bidding || Move() || now_.userBids) return;

    const Auction& auction = deal().auction();
    const Seat seat = auction.KoiObiaviava();
    if (auction.thrownIn()) {
        throwIn();
    } else if (auction.settled()) {
        now_.anons.reset();
        enterPhase(Phase::SecondDealing);
    } else if (seats().computerPlays(seat)) {
        bidForComputer();
    } else if (seats().remote(seat)) {
        takeQueuedBid();
    } else {
        askForBid();
    }
}

// Nothing was scored, so there is no row to tell and no seat changes hands.
void Belot4::throwIn() {
    if (!seats().OP) return InitGame4();
    now_.anons.reset();
    enterPhase(Phase::AwaitingNext);
    wire().reportReady();
}

void Belot4::askForBid() {
    now_.anons.reset();
    if (!deal().auction().offersChoice()) return closeNaddavaneBelotWindow(Bid::Pass);

    now_.userBids = true;
    countdown().restart();
    const auto answer = dialogs().callback([this](Bid bid) { closeNaddavaneBelotWindow(bid); });
    dialogs()
        .open<NaddavaneBelotWindow>(NaddavaneBelotWindow::kId, deal().auction(), answer)
        .moveTo(view().root().mapToScene(kBiddingWindowPoint));
}

/// The user's bid, which he neither sees at his seat nor hears.
void Belot4::closeNaddavaneBelotWindow(Bid bid) {
    // The window may have outlived its deal.
    if (now_.Faza != Phase::Bidding || deal().auction().KoiObiaviava() != kOwnSeat) return;

    now_.userBids = false;
    if (bid != Bid::Pass) reportMatchStart();
    wire().Send("$m", bid);
    applyBid(bid);
    if (seats().computerPlays(nextSeat(kOwnSeat))) restartTimer(GameTimer::Timer2);
}

void Belot4::bidForComputer() {
    // A player who left may still have a bid in the queue; the others have already heard it.
    if (amessage.CheckMessage()) {
        const Seat seat = deal().auction().KoiObiaviava();
        takeQueuedBid();
        return logToServer(QString("Obiaviavane ot izliazal Client PL%1 LU:").arg(seat.number()) +
                           seats().last_Name[seat]);
    }
    const Bid bid = computers_.Anonsi(deal());
    wire().Send("$m", bid);
    Obiaviavane(bid);
}

void Belot4::takeQueuedBid() {
    const auto code = amessage.ReadMessage();
    if (!code) return;
    const Bid bid = bidFromCode(*code).value();
    deal().auction().allows(bid) ? Obiaviavane(bid) : reportIllegalBid(bid);
}

void Belot4::reportIllegalBid(Bid bid) {
    const auto contract = deal().auction().Naddavane();
    logToServer(contract ? QString("Obiaviavane na greshen annons (%1):%2 sled %3")
                               .arg(roleInLog())
                               .arg(code(bid))
                               .arg(code(*contract))
                         : QString("Obiaviavane na annons (%1):%2 sled pas").arg(roleInLog()).arg(code(bid)));
}

/// Another player's bid: shown at his seat, and spoken.
void Belot4::Obiaviavane(Bid bid) {
    const Seat seat = deal().auction().KoiObiaviava();
    now_.anons = {seat, bid};
    speak(seat, voiceOf(bid));
    applyBid(bid);
}

void Belot4::applyBid(Bid bid) {
    deal().applyBid(bid);
    countdown().restart();
    if (bid != Bid::Pass) showTitle();
}

}  // namespace velmora::belote
