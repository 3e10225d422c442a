/*
 * Sets up the Okey table and carries it from one deal to the next. The client that deals builds
 * each deal in InitGame(), which clears the old state, starts play and announces the tiles. The
 * phase in now_ then drives the rest: onTimer4() deals again only while the next deal is awaited,
 * and awaited() and stage() translate the phase for the base class.
 */
#include "games/okey/table/okey.h"

#include "games/okey/rules/dealing.h"
#include "games/okey/view/layout.h"
#include "games/okey/view/pictures.h"

namespace velmora::okey {

OKEY::OKEY(const ModuleServices& services)
    : MainGames(services, {.id = "OKEY",
                           .titleKey = "OKEY",
                           .logTag = "okey",
                           .seats = seatLayouts(),
                           .pause = pauseLayout(),
                           .moveSeconds = 15,
                           .joinRequestMoves = kFirstRoundTime,
                           .joining = Joining::AtOnce,
                           .titledAtLoad = true,
                           .needsEveryPicture = false}),
      picture_(services.ui, view()) {
    declareMessages();
}

QStringList OKEY::pictures() {
    return picture::all();
}

void OKEY::addSounds() {
    services().sounds.add(sound::kChime, "Sound/connect.mp3");
    services().sounds.add(kShowSound, "Sound/showok.mp3");
    services().sounds.add(sound::kClick, "Sound/moveok.mp3");
}

void OKEY::startTable() {
    if (seats().deals()) InitGame();
}

/// Deals, on the client that does.
void OKEY::InitGame() {
    Random& random = services().random;
    // The old deal names the next starter, so it is asked before clearTable() drops it. Without
    // one, the seat is drawn at random.
    const Seat starter = now_.deal ? deal().nextStarter() : random.RandKoiZapochva(kPlayers);
    startOverIfMatchEnded();
    clearTable();
    beginPlay(Razdavane(random, starter));
    announceDeal();
}

void OKEY::clearTable() {
    // Only the number outlives the old deal, one higher, so a box opened for deal 4 can tell that
    // deal 5 has begun.
    now_ = {.number = now_.number + 1};
    wire().op_start = false;
    picture_.newDeal();
}

void OKEY::beginPlay(Deal dealt) {
    now_.deal = std::move(dealt);
    now_.Faza = Phase::Playing;
}

void OKEY::onTimer4() {
    // A call changes nothing until this client is the dealer and the players are ready.
    if (now_.Faza != Phase::AwaitingDeal || !seats().deals() || !seats().IsReadyPlayers()) return;
    InitGame();
    sendDeal();
    countdown().restart(kFirstRoundTime);
}

void OKEY::draw() {
    picture_.ReDrawView({.deal = now_.deal,
                         .laidOpen = now_.laidOpen,
                         .drag = now_.drag,
                         .PosToIn = now_.drag ? emptySlotAt(now_.drag->pointer) : std::nullopt,
                         .spentLabels = now_.spentLabels,
                         .Points = match_.Points()},
                        lng());
}

Awaited OKEY::awaited() const {
    if (now_.Faza != Phase::Playing) return Awaited::Nothing;
    return deal().KoiENaRed() == kOwnSeat ? Awaited::OwnMove : Awaited::OthersMove;
}

DealStage OKEY::stage() const {
    if (now_.Faza == Phase::AwaitingDeal) return DealStage::AwaitingNext;
    // An undealt table counts as over too, just like an ended deal.
    return now_.Faza == Phase::Playing ? DealStage::InPlay : DealStage::Over;
}

}  // namespace velmora::okey
