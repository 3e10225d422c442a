#include "core/log.h"
#include "games/bridge/table/bridge.h"
#include "games/bridge/view/naddavane_bridge_window.h"

namespace velmora::bridge {

void Bridge::beginAuction() {
    enterPhase(Phase::Auction);
    deal().SortCards();
    restartTimer(GameTimer::Timer2);
}

/// One turn of the auction.
void Bridge::onTimer2() {
    if (now_.Faza != Phase::Auction || Move() || now_.userCalls) return;

    const Auction& auction = deal().auction();
    const Seat seat = auction.KoiObiaviava();
    if (auction.passedOut()) {
        passOut();
    } else if (auction.settled()) {
        closeAuction();
    } else if (seats().computerPlays(seat)) {
        callForComputer();
    } else if (seats().remote(seat)) {
        takeQueuedCall();
    } else {
        askForCall();
    }
}

void Bridge::closeAuction() {
    now_.anons.reset();
    countdown().restart();
    enterPhase(Phase::AuctionClosed);
}

/// A board is scored all the same; a rubber deal is dealt again, and no seat changes hands.
void Bridge::passOut() {
    now_.anons.reset();
    if (match_.type == Variant::Duplicate) return enterPhase(Phase::PlayOver);
    if (!std::exchange(now_.wait_new_game, true)) wire().reportReady();
    dealWhenAllAreReady();
}

void Bridge::askForCall() {
    now_.anons.reset();
    now_.userCalls = true;
    const auto answer = dialogs().callback([this](Call call) { closeNaddavaneBridgeWindow(call); });
    auto& window = dialogs().open<NaddavaneBridgeWindow>(NaddavaneBridgeWindow::kId, deal().auction(), answer);
    QRectF place = window.geometry();
    place.moveCenter(view().root().mapToScene(kBiddingWindowCentre));
    window.moveTo(place.topLeft());
}

/// The user's call, which he neither sees at his seat nor hears.
void Bridge::closeNaddavaneBridgeWindow(Call call) {
    // The window may have outlived its deal.
    if (!std::exchange(now_.userCalls, false)) return;
    if (call != kPass) reportFirstMove();
    applyCall(call, Source::ThisClient);
}

void Bridge::callForComputer() {
    // A player who left may still have a call in the queue; the others have already heard it.
    if (amessage.CheckMessage()) {
        takeQueuedCall();
        return services().server.SendErrorToLog("Obiaviavane ot izliazal Client PL2");
    }
    const Auction& auction = deal().auction();
    Call call = kPass;
    const auto choose = [&] { call = bidders_.IntelectAnons(auction, deal().cardsOf(auction.KoiObiaviava())); };
    if (!guarded("Bridge :: IntelectAnons", choose)) ++fallbacks_;
    ObiaviavaneC(call, Source::ThisClient);
}

void Bridge::takeQueuedCall() {
    if (const auto entry = amessage.ReadMessage()) ObiaviavaneC(callFromEntry(*entry), Source::Wire);
}

/// Another player's call: shown at his seat, and spoken.
void Bridge::ObiaviavaneC(Call call, Source source) {
    const AuctionEntry entry = applyCall(call, source);
    now_.anons = entry;
    speak(entry.seat, voiceOf(entry.call));
    countdown().restart(kLongTurn);
}

/// Answers what was recorded, which for an illegal call is a pass.
AuctionEntry Bridge::applyCall(Call call, Source source) {
    const AuctionEntry entry = deal().applyCall(call).value();
    if (source == Source::ThisClient) wire().Send("$|m|", entry.code());
    if (entry.call != kPass) showTitle();
    restartTimer(GameTimer::Timer2);
    // Any player may become the host, and must then bid for the computers. A watcher never does.
    if (!seats().watch) bidders_.WhatMyPartnerKnowAboutMe(deal().auction());
    return entry;
}

}  // namespace velmora::bridge
