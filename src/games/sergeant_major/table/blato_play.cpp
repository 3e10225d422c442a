#include "games/sergeant_major/computer/card_play.h"
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/view/layout.h"

namespace velmora::sergeant_major {

/// One card at most.
void Blato::onTimer3() {
    if (now_.Faza != Phase::Play || Move() || !deal().awaitsCard()) return;

    const Seat seat = deal().KoiENaRed();
    if (seat == kOwnSeat && !seats().watch) return playForUser();

    // A player who left may still have a card in the queue; the others have already played it.
    if (const auto queued = message.ReadMessage()) {
        PuskaneNaKartaN(*queued);
    } else if (seats().computerPlays(seat)) {
        const Card card = Intelect(deal());
        sendCard(card);
        PuskaneNaKarta(card);
    }
}

// The user's card

/// The user plays by hand, unless his time is up, or he has no choice and has asked to be spared the press.
void Blato::playForUser() {
    if (playOnTimeout([this] { PuskaneNaKartaOP(deal().legalCards().at(0)); })) return;
    if (!automatic_release()) return;
    if (const auto card = deal().forcedCard()) PuskaneNaKartaOP(*card);
}

bool Blato::mayPlay(Card card) const {
    return awaited() == Awaited::OwnMove && deal().ProverkaCursor(kOwnSeat, card);
}

/// Plays a card of the user's.
void Blato::PuskaneNaKartaOP(Card card) {
    // A computer answers a person after a whole period, however close the next tick was.
    if (seats().computerPlays(after(kOwnSeat))) restartTimer(GameTimer::Timer3);
    sendCard(card);
    PuskaneNaKarta(card);
}

// Another client's card

/// Plays the card with that code if the seat holds it, allowed or not: its sender has already gone on.
void Blato::PuskaneNaKartaN(int code) {
    const Seat seat = deal().KoiENaRed();
    const auto card = cardFromCode(code, deal().trumps());
    if (!card || !holds(deal().cardsOf(seat), *card)) {
        return logToServer(QString("Dont find Card : %1 player : %2").arg(code).arg(seat.number()));
    }
    if (!deal().ProverkaCursor(seat, *card)) reportRevoke(*card);
    PuskaneNaKarta(*card);
}

void Blato::reportRevoke(Card card) {
    const Seat seat = deal().KoiENaRed();
    const Hand& hand = deal().cardsOf(seat);
    logToServer(QString("!PP/100, PP : %1 k[card] : %2, hc: %3 ,card : %4,pl:%5")
                    .arg(codeOf(deal().trick().cards.front()))
                    .arg(codeOf(card))
                    .arg(codeOf(deal().legalCards().back()))
                    .arg(handSlot(seat, static_cast<int>(std::ranges::find(hand, card) - hand.begin())))
                    .arg(seat.number()));
    logToServer(QString("NotAviablePuskaneNaKarta - player: %1 k[i]=%2").arg(seat.number()).arg(codeOf(card)));
}

// Any seat's card

void Blato::sendCard(Card card) {
    wire().Send(seats().Server ? "$k" : "$l", codeOf(card));
}

/// The card flies from the hand of the seat to play to its place in the trick.
void Blato::PuskaneNaKarta(Card card) {
    const int target = trickSlot(deal().KoiENaRed());
    const int slot = deal().playCard(card).value();
    BeginMove(CardsPos(slot), CardsPos(target), target);
    countdown().restart();
}

// The trick

/// A complete trick gets its taker, and stays on show for a whole period.
void Blato::judgeTrick() {
    if (!deal().Strelka()) return;
    restartTimer(GameTimer::Timer4);
    invalidate();
}

/// Gathers the trick on show.
void Blato::onTimer4() {
    if (now_.Faza != Phase::Play || Move() || !deal().strelka()) return;

    deal().InitVziatka();
    countdown().restart();
    restartTimer(GameTimer::Timer3);
    if (deal().finished()) InitRezDlg();
}

}  // namespace velmora::sergeant_major
