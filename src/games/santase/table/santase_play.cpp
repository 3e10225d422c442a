#include "games/santase/computer/computer_player.h"
#include "games/santase/table/santase.h"
#include "games/santase/view/layout.h"

namespace velmora::santase {

/// One move at most.
void Santase::onTimer3() {
    if (!atRest()) return;
    if (position().finished()) return InitRezDlg();
    if (!position().awaitsCard()) return;

    const Seat seat = position().KoiENaRed();
    if (seat == kOwnSeat && !seats().watch) return playForUser();
    // A player who left may still have a move in the queue; the watchers have already seen it.
    if (!takeQueuedMove() && seats().computerPlays(seat)) Intelect();
}

// Who chooses the move

/// The user plays by hand, unless his time is up, or he has no choice and has asked to be spared the press.
void Santase::playForUser() {
    if (playOnTimeout([this] { AutoPuskKard(); }) || !automatic_release()) return;
    if (const auto place = position().forcedPlace()) PuskaneNaKarta(*place, Origin::Here);
}

/// The move for a user whose time is up: his leftmost legal card.
void Santase::AutoPuskKard() {
    PuskaneNaKarta(position().legalPlaces().at(0), Origin::Here);
}

/// The computer's move.
void Santase::Intelect() {
    if (position().mayExchange(kOtherSeat)) return exchangeNine(Origin::Here);
    PuskaneNaKarta(IntelectBoia(position()), Origin::Here);
}

/// A move names no seat: it is that of the seat on turn when its own turn in the queue comes. False if none waits.
bool Santase::takeQueuedMove() {
    while (!takeTalonMove()) {
        const auto move = message.ReadMessage();
        if (!move) return false;

        if (*move == kExchange) {
            now_.check_change = true;
        } else if (*move == kClosing) {
            now_.check_zatvoreno = true;
        } else {
            takeRemoteCard(*move);
            break;
        }
    }
    return true;
}

bool Santase::takeTalonMove() {
    const Seat seat = position().KoiENaRed();
    if (position().mayClose(seat) && std::exchange(now_.check_zatvoreno, false)) {
        closeTalon(Origin::Remote);
    } else if (position().mayExchange(seat) && std::exchange(now_.check_change, false)) {
        exchangeNine(Origin::Remote);
    } else {
        return false;
    }
    return true;
}

void Santase::takeRemoteCard(int place) {
    if (place <= std::ssize(position().hands[position().KoiENaRed()])) return PuskaneNaKarta(place, Origin::Remote);
    const QString role = seats().Server ? "Santase Server" : "Santase";
    services().server.SendErrorToLog(role + " - Karta=0 ca=" + QString::number(place));
}

// The three moves, of the seat on turn

void Santase::PuskaneNaKarta(int place, Origin origin) {
    const auto [seat, card, marriage] = deal().playCard(place);
    traceDeal(nameOf(seat) + " plays " + cardsText({&card, 1}) +
              (marriage ? " and announces " + QString::number(static_cast<int>(*marriage)) : QString()));
    if (marriage) {
        now_.announcement = {seat, *marriage};
        speak(seat, marriage == Marriage::Forty ? kSaysForty : kSaysTwenty);
    }
    fly({card, handSlot(seat, place), trickSlot(seat)});
    sendMove(protocol::message("$k", place), origin);

    countdown().restart();
    // The computer answers after a whole period, however close the next tick was.
    if (seat == kOwnSeat && seats().deals()) restartTimer(GameTimer::Timer3);
}

void Santase::exchangeNine(Origin origin) {
    const Seat seat = position().KoiENaRed();
    const Card nine = position().trumpNine();
    traceDeal(nameOf(seat) + " exchanges the nine of trumps");
    fly({nine, handSlot(seat, PuskCard(position().hands[seat], nine)), kFaceUpSlot});
    fly({deal().exchangeNine(), kFaceUpSlot, handSlot(seat, kHandSize)});
    showHint({});
    sendMove("$a", origin);
}

void Santase::closeTalon(Origin origin) {
    traceDeal(nameOf(position().KoiENaRed()) + " closes the talon");
    deal().Close();
    showHint({});
    sendMove("$d", origin);
}

void Santase::sendMove(const QString& move, Origin origin) {
    if (origin == Origin::Here && seats().hasAudience()) wire().Send(move);
}

// The trick

/// A complete trick gets its taker, and stays on show for a whole period.
void Santase::judgeTrick() {
    if (!deal().Strelka()) return;
    const Position& now = position();
    traceDeal(nameOf(*now.strelka) + " takes the trick; " + pointsText(now.m_rez));
    now_.announcement.reset();
    restartTimer(GameTimer::Timer4);
    invalidate();
}

void Santase::onTimer4() {
    if (!atRest() || !position().strelka) return;
    position().finished() ? InitRezDlg() : InitVziatka();
}

/// Gathers the trick on show.
void Santase::InitVziatka() {
    for (const auto& [seat, card, layFaceUp] : deal().InitVziatka()) {
        if (seat == kOwnSeat) traceDeal(nameOf(seat) + " draws " + cardsText({&card, 1}));
        fly({card, layFaceUp ? kFaceUpSlot : kTalonSlot, handSlot(seat, kHandSize)});
    }
    countdown().restart();
    restartTimer(GameTimer::Timer3);
}

}  // namespace velmora::santase
