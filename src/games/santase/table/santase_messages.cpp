#include "games/santase/table/santase.h"
#include "games/santase/table/watch_state.h"
#include "games/table/rotation.h"

namespace velmora::santase {
namespace {

using namespace protocol;

constexpr auto kCardField = numberField(2, 11, 46);
constexpr auto kPlaceField = numberField(1, 1, kHandSize);
constexpr auto kGamePointsField = numberField(5, 0, kHighestTotal);

}  // namespace

void Santase::declareMessages() {
    MessageHandlers& server = messages();

    // The host's deal and match
    server.on('b', textField(1),
              fromHost([this](const QString& starter) { dealAnnounced(seatField(kPlayers).parse(starter)); }));
    server.on('c', kCardField, fromHost([this](int code) { dealtCardArrived(code); }));
    server.on('r', kGamePointsField, kGamePointsField, fromHost([this](int own, int other) {
                  m_orez_ = {{own, other}};
              }));

    // The moves
    const auto queuePlace = [this](int place) {
        queueCard(place);
        Timer3();
    };
    server.on('f', kPlaceField, queuePlace).otherwise([this](const QStringList& sent) {
        countdown().endPause();
        services().server.SendErrorToLog("Poluchavane na Nevalidna Karta" + sent.at(0));
    });
    server.on('a', [this] { message.WriteMessage(kExchange); });
    server.on('d', [this] { message.WriteMessage(kClosing); });
    server.ignore("e");
}

// The deal. A watcher is sent it as seat 2 is, but sits by the host.

void Santase::dealAnnounced(std::optional<Seat> starter) {
    services().sounds.Play(sound::kChime);
    if (seats().watch) catchUp();
    nextDeal();
    if (starter) KoiZapochva_ = seats().watch ? opponentOf(*starter) : *starter;
}

/// Nobody waits for a watcher, and nobody tells him the score: one who lags behind plays the deal out at once.
void Santase::catchUp() {
    if (now_.deal && position().Faza == Phase::Dealing) deal().startPlay();
    while (stage() == DealStage::InPlay) {
        deal().Strelka();
        if (position().finished()) {
            InitRezDlg();
        } else if (position().strelka) {
            deal().InitVziatka();
        } else if (!takeQueuedMove()) {
            break;
        }
    }
}

void Santase::dealtCardArrived(int code) {
    if (now_.deal || std::ssize(now_.codes) == kDeckSize) return;
    if (now_.codes.empty()) clearQueues();
    now_.codes.push_back(code);
    if (std::ssize(now_.codes) < kDeckSize) return;

    const Seat viewer = seats().watch ? kOtherSeat : kOwnSeat;
    const auto deck = deckFromCodes(dealSeenFrom(viewer, kPlayers, kHandSize, now_.codes));
    if (!deck) return traceError("Santase :: ReceiveGame", "the deal is not one of 24 different cards");
    dealCards(*deck);

    if (seats().init_components) return;
    StartEvents();
    requestRatings();
}

// The seats

// A user who has only just taken his seat holds no deal to go on with: he deals the next.
void Santase::becameHost() {
    if (now_.deal) return;
    clearQueues();
    now_.endgame = seats().PG[kOwnSeat] = true;
    StartEvents();
}

void Santase::joinerAccepted(Seat) {
    dropQueuedMoves("Prisaediniavane na igrach - ima saobshtenie v bufera");
}

void Santase::dropQueuedMoves(const QString& complaint) {
    if (message.CheckMessage()) services().server.SendErrorToLog(complaint);
    clearQueues();
}

void Santase::SendResult(Seat seat) {
    wire().sendRow(seat, totals());
}

// Watchers

// The state can tell of no card on its way, and a watcher takes a finished deal for scored.
bool Santase::settled() const {
    if (stage() != DealStage::InPlay) return true;
    return atRest() && !position().finished() && CardTable::settled();
}

void Santase::writeWatchState(StateWriter& state) const {
    WatchState table{.Name = {{seats().Name[kOwnSeat], seats().Name[kOtherSeat]}}, .m_orez = m_orez_};
    if (now_.deal) table.position = position();
    table.write(state);
}

bool Santase::readWatchState(StateReader& state) {
    auto table = WatchState::read(state);
    if (!table) return false;

    InitNewGame();
    // The state already holds every move that has arrived so far.
    clearQueues();
    for (const Seat seat : seats().all()) seats().rename(seat, table->Name[seat]);
    m_orez_ = table->m_orez;
    if (table->position) {
        now_.deal.emplace(*std::move(table->position));
        now_.endgame = position().finished();
        KoiZapochva_ = position().KoiZapochva;
    }
    return true;
}

}  // namespace velmora::santase
