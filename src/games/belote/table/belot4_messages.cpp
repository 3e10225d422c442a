#include "games/belote/table/belot4.h"
#include "games/belote/table/watch_state.h"
#include "games/belote/view/score_belot_window.h"
#include "games/cards/common_score_window.h"
#include "games/cards/details_santase_window.h"

namespace velmora::belote {
namespace {

using namespace protocol;

constexpr auto kCardField = numberField(2, 11, 48);
constexpr auto kBidField = enumField(1, Bid::Pass, Bid::Redouble);
constexpr auto kPlaceField = numberField(1, 1, kHandSize);
constexpr auto kTrickField = numberField(1, 0, kTricks - 1);
constexpr auto kAnnouncementField = numberField(1, 0, kAnnouncementSlots - 1);
constexpr auto kHangingPointsField = numberField(4, 0, 9999);
constexpr auto kScoreField = numberField(5, 0, 99999);

}  // namespace

void Belot4::declareMessages() {
    MessageHandlers& server = messages();

    // The host's deal and match
    server.on('b', seatField(kPlayers), fromHost([this](Seat starter) { dealAnnounced(starter); }));
    server.on('c', kCardField, fromHost([this](int code) { dealtCardArrived(code); }));
    server.on('r', kScoreField, kScoreField, fromHost([this](int us, int them) { rowArrived(us, them); }));
    server.on('e', kHangingPointsField, fromHost([this](int points) { Visiashti_ = points; }));

    // A bid or a card names no seat: it is that of the seat whose turn it is when its own turn in the queue comes.
    const auto queueBid = [this](Bid bid) {
        amessage.WriteMessage(code(bid));
        Timer2();
    };
    const auto queuePlace = [this](int place) {
        queueCard(place);
        Timer3();
    };
    const auto complainOf = [this](const QString& what) {
        return [this, what](const QStringList& sent) { logToServer(what + sent.at(0)); };
    };
    server.on('d', kBidField, queueBid).otherwise(complainOf("Nevaliden Anons: "));
    // Any card message, even one naming no slot, shows that the paused player is back.
    server.on('f', kPlaceField, queuePlace)
        .otherwise([this, complain = complainOf("Poluchavane na greshna karta: ")](const QStringList& sent) {
            countdown().endPause();
            complain(sent);
        });

    server.on('m', kTrickField, [this](int trick) { now_.heard.op_belot.at(trick) = true; });
    server.on('n', kAnnouncementField, seatField(kPlayers),
              [this](int slot, Seat seat) { now_.heard.terci[seat].at(slot) = true; });
}

void Belot4::dealAnnounced(Seat starter) {
    const bool overtaken = now_.Faza == Phase::Results && now_.m_rez;
    if (overtaken) catchUp();
    services().sounds.Play(sound::kChime);
    InitGame4();
    KoiZapochva_ = starter;
    // Their deal is gone, and so closing them does nothing more.
    if (!overtaken) return;
    dialogs().remove(DetailsSantaseWindow::kId);
    dialogs().remove(ScoreBelotWindow::kId);
    dialogs().removeAwaited(CommonScoreWindow::kId);
}

void Belot4::dealtCardArrived(int code) {
    if (now_.deal || std::ssize(now_.codes) == kDeckSize) return;
    // What is still queued belongs to the deal before, which a watcher may not have seen to its end.
    if (now_.codes.empty()) clearQueues();
    now_.codes.push_back(code);
    if (std::ssize(now_.codes) < kDeckSize) return;

    const auto deck = deckFromCodes(now_.codes);
    if (!deck) return traceError("Belot4 :: ReceiveGame", "the deal is not one of 32 different cards");
    now_.deal.emplace(*deck, KoiZapochva_);
    countdown().restart();
    StartEvents();
}

void Belot4::rowArrived(int us, int them) {
    // No deal ends 0 : 0, so that row tells a watcher of a new match.
    if (!seats().watch || us != 0 || them != 0) return m_orez_.addRow({us, them});
    m_orez_.clear();
    Visiashti_ = 0;
}

// A user who has only just taken his seat holds no deal to go on with: he deals the next.
void Belot4::becameHost() {
    if (now_.deal) return;
    clearQueues();
    enterPhase(Phase::AwaitingNext);
}

void Belot4::seatPromised() {
    m_orez_.clear();
    Visiashti_ = 0;
}

void Belot4::SendResult(Seat seat) {
    m_orez_.sendTo(seat, wire());
    wire().Send("$|*|b|", Visiashti_);
}

void Belot4::writeWatchState(StateWriter& state) const {
    WatchState table{.Faza = now_.Faza, .deal = now_.deal, .places = places(), .m_orez = m_orez_};
    for (const Seat seat : seats().all()) table.Name[seat] = seats().Name[seat];
    table.write(state);
}

bool Belot4::readWatchState(StateReader& state) {
    auto table = WatchState::read(state);
    if (!table) return false;

    // The table that he is sent begins a deal for him, as the next one will.
    InitGame4();
    // The state already holds every move that has arrived so far.
    clearQueues();
    for (const Seat seat : seats().all()) {
        if (seat != kOwnSeat || !table->Name[seat].isEmpty()) seats().rename(seat, table->Name[seat]);
    }
    if (table->deal) {
        now_.Faza = table->Faza;
        now_.deal = std::move(table->deal);
        KoiZapochva_ = deal().KoiZapochva();
        places() = table->places;
        m_orez_ = std::move(table->m_orez);
    }
    showTitle();
    return true;
}

void Belot4::logToServer(const QString& line) {
    if (seats().OP) services().server.SendErrorToLog(line);
}

}  // namespace velmora::belote
