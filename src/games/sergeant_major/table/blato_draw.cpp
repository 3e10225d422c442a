#include "games/sergeant_major/computer/drawing.h"
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/view/blato_get_cards_window.h"
#include "games/table/translator.h"

namespace velmora::sergeant_major {
namespace {

/// Calls `visit` with the suit, the victim and the count of each request.
template <class Visit>
void forEachRequest(const DrawRequests& requests, Visit visit) {
    for (const Suit suit : kSuits) {
        for (const Seat victim : allSeats(kPlayers)) {
            if (requests[suit][victim] > 0) visit(suit, victim, requests[suit][victim]);
        }
    }
}

}  // namespace

void Blato::beginDraw() {
    enterPhase(Phase::Requests);
    seats().OP ? getCardsFunction() : drawWhenComplete();
}

/// Asks those takers for their requests who play on this client and have made none yet.
void Blato::getCardsFunction() {
    for (const Seat seat : inTurnFrom(deal().KoiZapochva())) {
        if (now_.userDraws) return;
        if (!deal().isTaker(seat) || deal().GCPL(seat) || seats().remote(seat)) continue;

        const DrawTerms terms = deal().drawTerms().value();
        if (seats().computerPlays(seat)) {
            makeRequests(seat, IntelectCC(seat, deal().cardsOf(seat), terms));
        } else {
            now_.userDraws = true;
            liftOffHand(dialogs().open<BlatoGetCardsWindow>(
                BlatoGetCardsWindow::kId, seats(), DrawForm(deal().cardsOf(seat), terms),
                dialogs().callback([this](const DrawRequests& requests) { closeBlatoGetCardsWindow(requests); })));
        }
    }
}

void Blato::closeBlatoGetCardsWindow(const DrawRequests& requests) {
    if (!std::exchange(now_.userDraws, false)) return;
    makeRequests(kOwnSeat, requests);
    beginDraw();
}

// Line by line, as the others get them: a player who left in the middle of his own leaves the same behind everywhere.
void Blato::makeRequests(Seat taker, const DrawRequests& requests) {
    forEachRequest(requests, [&](Suit suit, Seat victim, int count) { deal().request(taker, suit, victim, count); });
    deal().closeRequests(taker);
    SendCHCards(taker, requests);
}

void Blato::SendCHCards(Seat taker, const DrawRequests& requests) {
    const auto send = [&](int addressee, int takersNumber, Seat viewer) {
        forEachRequest(requests, [&](Suit suit, Seat victim, int count) {
            wire().Send("$i|", addressee, takersNumber, suit, victim.seenFrom(viewer, kPlayers), count);
        });
        wire().Send("$i|", addressee, takersNumber, 0, 0, 0);
    };
    if (!seats().Server) return send(0, 0, kOwnSeat);

    // A host who is alone still tells the server, which keeps the requests for a watcher who comes in mid-draw.
    std::vector<Seat> receivers = wire().receivers();
    if (receivers.empty()) receivers.push_back(kOwnSeat);
    for (const Seat to : receivers) send(to.number(), taker.seenFrom(to, kPlayers).number(), to);
}

void Blato::drawWhenComplete() {
    // A taker may have left since the last tick, and his seat be the computer's now.
    getCardsFunction();
    if (now_.userDraws || !deal().requestsComplete()) return;

    const std::string alert = seats().watch ? "" : GetCardsAlert(deal().ChCards(), names(), translatorOf(lng()));
    if (alert.empty()) return StartChangeCards();
    enterPhase(Phase::DrawAlert);
    dialogs().tell(QString::fromStdString(alert), [this] {
        if (now_.Faza == Phase::DrawAlert) StartChangeCards();
    });
}

void Blato::StartChangeCards() {
    deal().StartChangeCards();
    enterPhase(Phase::Drawn);
}

}  // namespace velmora::sergeant_major
