#include "games/belote/rules/card_codes.h"
#include "games/belote/rules/voices.h"
#include "games/belote/table/belot4.h"
#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/words.h"

namespace velmora::belote {

using Declared = AnnouncementBelotWindow::Declared;
using Offers = AnnouncementBelotWindow::Offers;

/// One card at most.
void Belot4::onTimer3() {
    if (now_.Faza != Phase::Play || Move() || !deal().awaitsCard()) return;

    const Seat seat = deal().KoiENaRed();
    if (seats().computerPlays(seat)) {
        Intelect();
    } else if (seats().remote(seat)) {
        takeQueuedCard();
    } else {
        playForUser();
    }
}

// The user's card

/// The user plays by hand, unless his time is up, or he has no choice and has asked to be spared the press.
void Belot4::playForUser() {
    if (playOnTimeout([this] { AutoPuskKard(); })) return;
    if (!automatic_release() || now_.held) return;
    if (const auto place = deal().forcedPlace()) PuskaneNaKarta(*place);
}

/// The move for a user whose time is up: the card that he chose, undeclared, or else his leftmost legal one.
void Belot4::AutoPuskKard() {
    if (!dialogs().remove(AnnouncementBelotWindow::kId)) PuskaneNaKarta(deal().legalPlaces().at(0));
    countdown().restart();
}

bool Belot4::mayPlay(int place) const {
    return awaited() == Awaited::OwnMove && !now_.held && deal().ProverkaCursor(kOwnSeat, place);
}

/// The user has chosen a card. It stays in his hand while he is asked about its belote, and then his announcements.
void Belot4::PuskaneNaKarta(int place) {
    now_.held = {.place = place};
    countdown().restart();
    if (!deal().bringsBelote(place)) return askAboutAnnouncements();

    const auto answer = dialogs().callback([this](Declared declared) {
        if (!now_.held) return;
        now_.held->claims.belote = declared[0];
        if (declared[0]) callBelote(kOwnSeat, PlayedBy::User);
        askAboutAnnouncements();
    });
    dialogs().open<AnnouncementBelotWindow>(AnnouncementBelotWindow::kId, Offers{text("Belote")}, answer);
}

void Belot4::askAboutAnnouncements() {
    const auto& [first, second] = deal().PTerci(kOwnSeat);
    if (!first && !second) return playHeldCard();

    const Words words(lng());
    const auto answer = dialogs().callback([this](Declared declared) {
        if (!now_.held) return;
        now_.held->claims.terci = declared;
        playHeldCard();
    });
    dialogs().open<AnnouncementBelotWindow>(AnnouncementBelotWindow::kId,
                                            Offers{words.announcement(first), words.announcement(second)}, answer);
}

void Belot4::playHeldCard() {
    const HeldCard held = std::exchange(now_.held, std::nullopt).value();
    playCard(held.place, held.claims, PlayedBy::User);
}

// The other seats' cards

/// The card of a computer seat.
void Belot4::Intelect() {
    const Seat seat = deal().KoiENaRed();
    // A player who left may still have a card in the queue; the others have already played it.
    if (message.CheckMessage()) {
        logToServer(QString("B4Puskane na Karta ot PL %1").arg(seat.number()));
        return takeQueuedCard();
    }

    const ChosenCard chosen = computers_.Intelect(deal(), services().random);
    if (chosen.fallback) {
        ++fallbacks_;
        logToServer(QString("Greshka pri puskane na karta ot comp-Naddavane=%1 player=%2 Karta: %3")
                        .arg(code(deal().contract()))
                        .arg(seat.number())
                        .arg(handSlot(seat, chosen.place)));
    }
    playCard(chosen.place, Claims::everything(), PlayedBy::Computer);
}

void Belot4::takeQueuedCard() {
    const auto place = message.ReadMessage();
    if (!place) return;

    const Seat seat = deal().KoiENaRed();
    if (*place <= std::ssize(deal().cardsOf(seat))) {
        return playCard(*place, now_.heard.forNextCard(deal()), PlayedBy::Remote);
    }
    logToServer(QString("Nevalidna Karta %1: %2 Hand=%3Koi e na red=%4")
                    .arg(roleInLog())
                    .arg(seats().Server ? handSlot(seat, *place) : *place)
                    .arg(deal().hand())
                    .arg(seat.number()));
}

// Any seat's card

void Belot4::playCard(int place, Claims claims, PlayedBy player) {
    const PlayedCard played = deal().playCard(place, claims).value();
    const Seat seat = played.seat;
    traceOut(QString("КАРТА: seat %1, card %2").arg(seat.number()).arg(naturalCode(played.card)));
    if (seats().deals() || player == PlayedBy::User) computers_.noteCard(deal(), player);

    // The user called his belote when he was asked.
    if (played.declared.belote && player != PlayedBy::User) callBelote(seat, player);
    for (const AnnouncementLabel& label : played.labels) speak(seat, voiceOf(label));
    if (player != PlayedBy::Remote) sendCard(played, place);

    BeginMove(CardsPos(handSlot(seat, place)), CardsPos(trickSlot(seat)), trickSlot(seat));
    countdown().restart();
    // A computer answers a person after a whole period, however close the next tick was.
    if (player != PlayedBy::Computer && seats().deals() && !seats().POP[nextSeat(seat)])
        restartTimer(GameTimer::Timer3);
}

void Belot4::callBelote(Seat seat, PlayedBy player) {
    speak(seat, kBeloteVoice);
    if (player != PlayedBy::Remote) wire().Send(seats().Server ? "$o" : "$p", deal().hand());
}

void Belot4::sendCard(const PlayedCard& played, int place) {
    for (int slot = 0; slot < kAnnouncementSlots; ++slot) {
        if (!played.declared.terci.at(slot)) continue;
        seats().Server ? wire().Send("$q", played.seat, slot) : wire().Send("$r", slot);
    }
    wire().Send(seats().Server ? "$k" : "$l", place);
}

// The trick

/// A complete trick gets its taker, and stays on show for a whole period.
void Belot4::judgeTrick() {
    if (!deal().Strelka()) return;
    restartTimer(GameTimer::Timer4);
    invalidate();
}

/// Gathers the trick on show.
void Belot4::onTimer4() {
    if (now_.Faza != Phase::Play || Move() || !deal().strelka()) return;

    deal().InitVziatka();
    traceOut(QString("ВЗЯТКА: seat %1").arg(deal().KoiENaRed().number()));
    countdown().restart();
    if (!seats().OP) restartTimer(GameTimer::Timer3);
    if (deal().finished()) InitRezDlg();
}

}  // namespace velmora::belote
