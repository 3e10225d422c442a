#include "games/bridge/table/bridge.h"

#include "games/bridge/view/naddavane_bridge_window.h"
#include "games/bridge/view/result_window.h"
#include "games/bridge/view/table_picture.h"
#include "games/bridge/view/words.h"

namespace velmora::bridge {
namespace {

constexpr int kCommonClips = 18;

TableSetup tableSetup() {
    return {.id = "Bridge",
            .logTag = "bridge",
            .seats = seatLayouts(),
            .variants = {static_cast<int>(Variant::Rubber), static_cast<int>(Variant::Duplicate)},
            .joinRequestMoves = 0,
            .titledAtLoad = true};
}

}  // namespace

Bridge::Bridge(const ModuleServices& services)
    : CardTable(services, tableSetup()), piles_(services.ui.assets, view().layer(TableLayer::Board)) {
    declareMessages();
}

void Bridge::startTable() {
    match_.type = variant();
    // The history and the statistics go by the variant, also when none was asked for.
    seats().type = static_cast<int>(match_.type);
    if (!seats().deals()) return;
    KoiZapochva_ = services().random.RandKoiZapochva(kPlayers);
    dealCards();
}

Variant Bridge::variant() const {
    return seats().type == static_cast<int>(Variant::Duplicate) ? Variant::Duplicate : Variant::Rubber;
}

void Bridge::registerVoices() {
    addVoices(1, kCommonClips);
    for (const Denomination denomination : kDenominations) {
        addVoices(voiceOf(Bid{1, denomination}), voiceOf(Bid{kHighestLevel, denomination}));
    }
}

// The picture

void Bridge::DrawCards(CardLayer& cards) {
    TablePicture picture{.deal = now_.deal,
                         .Faza = now_.Faza,
                         .places = places(),
                         .anons = now_.anons,
                         .match = match_,
                         .phone = services().build.isAndroid()};
    for (const Seat seat : seats().all()) picture.hands[seat] = handFacing(seat);
    drawCards(picture, cards);
    piles_.draw(collectedTricks(picture), cards.cardSet().back);
    drawLabels(picture, lng(), view());
}

QString Bridge::nameSuffix(Seat seat) const {
    return vulnerable(sideOf(seat), match_.zone) ? "*" : "";
}

void Bridge::showGameTitle() {
    services().screen.SetTitle(gameTitle(lng(), variant()));
}

void Bridge::showTitle() {
    if (!now_.deal || !deal().auction().contract()) return showGameTitle();
    const Seat lastCaller = deal().auction().state().kojkazal.value();
    services().screen.SetTitle(auctionTitle(lng(), deal().contract(), seats().Name[lastCaller]));
}

// The pointer

/// The card that is seen at a point, once play has begun.
std::optional<LaidCard> Bridge::cardUnder(QPointF point) const {
    if (!now_.deal || !deal().playStarted()) return std::nullopt;
    return cardAt(layOutHands(deal(), now_.Faza), point);
}

void Bridge::OnLButtonDown(QPointF point) {
    const auto laid = cardUnder(point);
    if (!laid || !ProverkaCursor(laid->card)) return;
    PuskaneNaKarta(laid->card, Source::ThisClient);
    countdown().movedByHand();
}

Cursor Bridge::cursorAt(QPointF point) const {
    const auto laid = cardUnder(point);
    if (!laid || deal().contract().playerOf(laid->seat) != kOwnSeat) return Cursor::Arrow;
    return ownCardCursor(ProverkaCursor(laid->card), !deal().finished() && deal().KoiENaRed() == laid->seat);
}

// The countdown

Awaited Bridge::awaited() const {
    if (now_.userCalls) return Awaited::OwnDecision;
    if (!awaitsCard()) return Awaited::Nothing;
    return playerDue() == kOwnSeat ? Awaited::OwnMove : Awaited::OthersMove;
}

// A declarer who has played from his own hand must finish the trick from the dummy's without a pause.
bool Bridge::mayPause() const {
    return awaited() == Awaited::OwnMove && !deal().trick().cardOf(kOwnSeat);
}

// A call and the look at the deal's result end by themselves as well, so they are warned of too.
bool Bridge::warnsOfTime() const {
    return mayPause() || awaited() == Awaited::OwnDecision || now_.Faza == Phase::ShowingResult;
}

// A call that is not made in time is a pass, and is not held against the user.
void Bridge::timeIsUp() {
    if (now_.userCalls) {
        countdown().restart(kLongTurn);
        dialogs().remove(NaddavaneBridgeWindow::kId);
    } else if (now_.Faza == Phase::ShowingResult && dialogs().removeAwaited(ResultWindow::idFor(match_.type))) {
        countdown().restart();
    }
}

}  // namespace velmora::bridge
