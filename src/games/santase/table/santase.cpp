/*
 * Connects the user's pointer, the picture and the countdown to the deal held in now_. Input
 * passes through awaited() or atRest(), then through the rules in position(), before it becomes a
 * move or a hint. The cards may not be known yet, and position() throws without them, so callers
 * check now_.deal first or rely on a check that does. Moves made here are passed on with
 * Origin::Here.
 */
#include "games/santase/table/santase.h"

#include "games/cards/details_santase_window.h"
#include "games/santase/view/layout.h"
#include "games/santase/view/score_santase_window.h"

namespace velmora::santase {
namespace {

TableSetup tableSetup() {
    return {.id = "Santase",
            .titleKey = "Schnapsen (66)",
            .logTag = "m_san",
            .seats = seatLayouts(),
            .pause = kPauseLayout,
            .moveSeconds = 25,
            .titledAtLoad = true,
            .ratingsFirst = true};
}

bool onFaceUpCard(QPointF point) {
    return onCard(CardsPos(kFaceUpSlot), point);
}

}  // namespace

Santase::Santase(const ModuleServices& services) : CardTable(services, tableSetup()) {
    declareMessages();
}

void Santase::startTable() {
    // Only the client that deals draws the starter.
    if (seats().deals()) KoiZapochva_ = services().random.RandKoiZapochva(kPlayers);
    InitGame();
}

void Santase::registerVoices() {
    addVoices(kSaysChange, kSaysForty);
}

bool Santase::atRest() const {
    // The test of now_.deal must come first, as position() throws while there is no deal.
    return now_.deal && position().Faza != Phase::Dealing && !now_.endgame && now_.flights.empty();
}

// The picture

void Santase::DrawCards(CardLayer& cards) {
    // A null position tells the view that the cards are not known yet; the other fields are filled
    // in either way.
    const TablePicture picture{.position = now_.deal ? &position() : nullptr,
                               .flights = now_.flights,
                               .flyingAt = places().CardsPoint(places().Mcard()),
                               .hands = {{handFacing(kOwnSeat), handFacing(kOtherSeat)}},
                               .score = score(),
                               .announcement = now_.announcement,
                               .tooltext = now_.tooltext,
                               .endgame = now_.endgame};
    drawCards(picture, cards);
    drawLabels(picture, lng(), view());
}

// The pointer

void Santase::OnLButtonDown(QPointF point) {
    // Past this line a deal exists, no card is flying and the own seat is on turn, so position()
    // may be used freely.
    if (awaited() != Awaited::OwnMove) return;

    if (onFaceUpCard(point)) {
        // Holding the nine of trumps decides between the two moves, so they never compete. A
        // leader who holds it exchanges with one click and can close with a later one.
        if (position().mayExchange(kOwnSeat)) {
            exchangeNine(Origin::Here);
        } else if (position().mayClose(kOwnSeat)) {
            closeTalon(Origin::Here);
        }
    } else if (const auto place = ownPlaceAt(point); place && mayPlay(*place)) {
        PuskaneNaKarta(*place, Origin::Here);
        countdown().movedByHand();
        reportMatchStart();
    }
}

// The hint is spoken once, and stays for as long as the pointer does.
void Santase::onMove(QPointF point) {
    if (!onFaceUpCard(point)) return showHint({});
    // A hint that already shows means that its clip has been spoken, so further movement over the
    // card does not repeat it.
    if (!now_.tooltext.isEmpty() || !atRest()) return;

    if (position().mayExchange(kOwnSeat)) {
        showHint("Change");
        speak(kOwnSeat, kSaysChange);
    } else if (position().mayClose(kOwnSeat)) {
        showHint("Close");
        speak(kOwnSeat, kSaysClose);
    }
}

void Santase::showHint(const QString& key) {
    // The old key comes back from the exchange, and the picture is redrawn only if the hint really
    // changed.
    if (std::exchange(now_.tooltext, key) != key) invalidate();
}

Cursor Santase::cursorAt(QPointF point) const {
    if (!now_.deal || position().Faza == Phase::Dealing) return Cursor::Arrow;
    // The face-up card is examined only while the talon is open; later its place is treated like
    // any other point.
    if (position().Faza == Phase::TalonOpen && onFaceUpCard(point)) {
        return position().talonInReach() && position().KoiPuskaParvi == kOwnSeat ? Cursor::Hand : Cursor::NotAllowed;
    }

    const auto place = ownPlaceAt(point);
    // Places count from 1, so with four cards left a place of 5 holds nothing and keeps the arrow.
    if (!place || *place > std::ssize(position().hands[kOwnSeat])) return Cursor::Arrow;
    return ownCardCursor(mayPlay(*place), position().KoiENaRed() == kOwnSeat);
}

bool Santase::mayPlay(int place) const {
    // atRest() goes first: it rules out a missing deal before the position is asked.
    return atRest() && position().ProverkaCursor(kOwnSeat, place);
}

// The countdown

Awaited Santase::awaited() const {
    // Nothing is awaited while cards fly, while a complete trick lies on the table or once the
    // deal is decided, even though KoiENaRed() still names a seat then.
    if (!atRest() || !position().awaitsCard()) return Awaited::Nothing;
    return position().KoiENaRed() == kOwnSeat ? Awaited::OwnMove : Awaited::OthersMove;
}

// Nobody keeps the other player waiting: a deal's result stays for one countdown.
void Santase::timeIsUp() {
    // Does nothing unless a result is waiting. Otherwise both windows are removed, the details and
    // the score, and the countdown starts anew.
    if (!now_.open_rez_dlg) return;
    dialogs().remove(DetailsSantaseWindow::kId);
    dialogs().remove(ScoreSantaseWindow::kId);
    countdown().restart();
}

void Santase::traceDeal(const QString& text) {
    traceOut("Santase: " + text);
}

QString Santase::cardsText(std::span<const Card> cards) {
    QStringList names;
    for (const Card card : cards) names << QString::fromStdString(toString(card));
    return names.join(u' ');
}

QString Santase::pointsText(const PerPlayer<int>& points) const {
    // The own seat comes first, so two clients write the same points in opposite order.
    return nameOf(kOwnSeat) + ' ' + QString::number(points[kOwnSeat]) + ", " + nameOf(kOtherSeat) + ' ' +
           QString::number(points[kOtherSeat]);
}

DealStage Santase::stage() const {
    if (now_.deal && !now_.endgame) return DealStage::InPlay;
    // Before the cards are known there is neither a running deal nor a scored one, and the stage
    // is Over.
    return now_.endgame && seats().PG[kOwnSeat] ? DealStage::AwaitingNext : DealStage::Over;
}

}  // namespace velmora::santase
