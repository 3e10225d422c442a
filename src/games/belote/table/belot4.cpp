/*
 * Connects the table to its surroundings: it sets up the module, draws the current deal state,
 * turns clicks into cards and tells the countdown whom it waits for. These methods read now_,
 * whose deal stays empty until the cards are known. Tests of now_.deal or of the phase therefore
 * come before deal(), which throws without one.
 */
#include "games/belote/table/belot4.h"

#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "games/belote/view/small_table_score_windows.h"
#include "games/belote/view/words.h"

namespace velmora::belote {
namespace {

constexpr int kVoiceClips = 18;

TableSetup tableSetup() {
    return {.id = "Belot4",
            .titleKey = "Belote",
            .logTag = "b4",
            .seats = seatLayouts(),
            .pause = kPauseLayout,
            .moveSeconds = 25};
}

}  // namespace

Belot4::Belot4(const ModuleServices& services) : CardTable(services, tableSetup()) {
    declareMessages();
    registerSmallTableScores();
}

void Belot4::startTable() {
    // InitGame4 moves the starter on by one seat, so the first deal begins with the seat after the
    // one drawn here.
    if (seats().deals()) KoiZapochva_ = services().random.RandKoiZapochva(kPlayers);
    InitGame4();
}

void Belot4::registerVoices() {
    addVoices(1, kVoiceClips);
}

void Belot4::registerSmallTableScores() {
    const auto offer = [this](const QString& id, Windows::Builder build) {
        services().ui.windows.registerWindow(
            id,
            [module = life.watch(), build = std::move(build)](const Language& lng) {
                // The builders capture this, and a window may be asked for after the module has
                // gone; the watch then yields no window instead of a call through a dangling
                // pointer.
                return module.alive() ? build(lng) : nullptr;
            },
            Placement::dialogOf(life));
    };
    offer(ScoreBelot2Window::kId, [this](const Language& lng) {
        auto window =
            std::make_unique<ScoreBelot2Window>(services().ui, lng, dialogs().callback([this] { showDetails(); }));
        window->func = dialogs().callback([this] { closeMRezDlg(); });
        return window;
    });
    offer(ScoreBelot3Window::kId,
          [this](const Language& lng) { return std::make_unique<ScoreBelot3Window>(services().ui, lng); });
}

// The picture

void Belot4::DrawCards(CardLayer& cards) {
    TablePicture picture{.deal = now_.deal,
                         .places = places(),
                         .anons = now_.anons,
                         .ownBeloteCalled = now_.held && now_.held->claims.belote,
                         .totals = totals()};
    for (const Seat seat : seats().all()) picture.hands[seat] = handFacing(seat);
    drawCards(picture, cards);
    drawLabels(picture, lng(), view());
}

void Belot4::showTitle() {
    const auto bid = now_.deal ? deal().auction().standing() : std::nullopt;
    bid ? services().screen.SetTitle(Words(lng()).title(*bid, seats().Name[bid->lastCaller])) : showGameTitle();
}

// The pointer

void Belot4::OnLButtonDown(QPointF point) {
    const auto place = ownPlaceAt(point);
    if (!place || !mayPlay(*place)) return;
    PuskaneNaKarta(*place);
    countdown().movedByHand();
    reportMatchStart();
}

Cursor Belot4::cursorAt(QPointF point) const {
    const auto place = ownPlaceAt(point);
    // Places count from 1, so a place equal to the hand's size is still a card. The phase is
    // tested first because deal() throws while no cards are known.
    if (now_.Faza != Phase::Play || !place || *place > std::ssize(deal().cardsOf(kOwnSeat))) return Cursor::Arrow;
    return ownCardCursor(mayPlay(*place), deal().KoiENaRed() == kOwnSeat);
}

// The countdown

Awaited Belot4::awaited() const {
    if (now_.userBids) return Awaited::OwnDecision;
    // A card in motion counts as nobody's turn, so mayPlay(), which relies on this answer, refuses
    // clicks until the card has landed.
    if (now_.Faza != Phase::Play || Move() || !deal().awaitsCard()) return Awaited::Nothing;
    return deal().KoiENaRed() == kOwnSeat ? Awaited::OwnMove : Awaited::OthersMove;
}

// A bid that is not made in time is a pass, and is not held against the user.
void Belot4::timeIsUp() {
    // A card that is not played in time is handled by playForUser() on the play timer, not here.
    if (now_.userBids) {
        dialogs().remove(NaddavaneBelotWindow::kId);
    } else if (now_.Faza == Phase::Results) {
        closeResultWindow();
    }
}

DealStage Belot4::stage() const {
    // Tested before the deal itself, because a thrown-in deal is still held in now_ while the next
    // one is awaited.
    if (now_.Faza == Phase::AwaitingNext) return DealStage::AwaitingNext;
    return now_.deal && !deal().finished() ? DealStage::InPlay : DealStage::Over;
}

}  // namespace velmora::belote
