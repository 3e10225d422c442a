#include "games/cards/common_score_window.h"
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/table/score_rows.h"
#include "games/sergeant_major/table/watch_state.h"
#include "games/sergeant_major/view/score_blato_window.h"

namespace velmora::sergeant_major {
namespace {

using namespace protocol;

constexpr int kHighestCode = 9999;
constexpr int kWatchersFlightStep = 200;

constexpr Field kDealtCardField{
    3, [](const QString& text) { return cardFromCode(parseNumber(text, 0, 999).value_or(0)); }};
constexpr auto kPlayedCardField = numberField(4, 0, kHighestCode);
constexpr auto kSwapField = textField(4);
constexpr auto kDeclarationField = enumField(1, Declaration::Pass, Declaration::NoTrump);
constexpr Field kResultField{5, [](const QString& text) {
                                 const auto result = parseNumber(text, -kTricks, kTricks);
                                 return result && isDealResult(*result) ? result : std::nullopt;
                             }};

}  // namespace

void Blato::declareMessages() {
    MessageHandlers& server = messages();

    // The host's deal and match
    server.on('b', seatField(kPlayers), fromHost([this](Seat declarer) { dealAnnounced(declarer); }))
        .otherwise(fromHost([this](const QStringList&) { dealAnnounced(match_.KoiZapochva()); }));
    server.on('c', kDealtCardField, fromHost([this](Card card) { dealtCardArrived(card); }));
    server.on('r', kResultField, kResultField, kResultField, fromHost([this](int own, int second, int third) {
                  rowArrived({own, second, third});
              }));
    server.on(
        'j', seatField(kPlayers), kDeclarationField, flagField,
        fromHost([this](Seat seat, Declaration declaration, bool used) { match_.setUsed(seat, declaration, used); }));

    // A declaration, a swap or a card names no seat: it is that of the seat whose turn it is when its own turn comes.
    server
        .on('d', kDeclarationField,
            [this](Declaration declaration) {
                amessage.WriteMessage(code(declaration));
                Timer2();
            })
        .otherwise([this](const QStringList& sent) { logToServer("Nevaliden Anons: " + sent.at(0)); });
    server.on('e', kSwapField, kSwapField,
              [this](const QString& put, const QString& taken) { swapArrived(put, taken); });
    server.on('f', kPlayedCardField, [this](int code) {
        queueCard(code);
        Timer3();
        countdown().restart();
    });

    server.on('m', seatField(kPlayers), numberField(1, 0, number(Suit::Spades)), numberField(1, 0, kPlayers),
              numberField(1, 0, 9),
              [this](Seat taker, int suit, int victim, int count) { requestArrived(taker, suit, victim, count); });
    server.ignore("n");
}

void Blato::dealAnnounced(Seat declarer) {
    // A host who passes deals again as soon as the others are ready, or taken for ready, which may be before this
    // client has dealt the cards out and so taken the pass from its queue.
    if (now_.deal && deal().stage() == Stage::Declaration && amessage.GetMessage() == code(Declaration::Pass)) {
        match_.declare(deal(), Declaration::Pass);
    }
    // A new host who takes this seat for ready may deal even before its last trick has been collected, or before its
    // last card has landed. A watcher is sent the rows, and his deal is never scored here.
    if (now_.deal && deal().hand() == kTricks - 1 && !seats().watch) deal().Strelka();
    const bool playedOut = now_.deal && deal().hand() == kTricks && !seats().watch;
    const bool overtaken = now_.Faza == Phase::Results || playedOut;
    if (overtaken) catchUp();
    services().sounds.Play(sound::kChime);
    match_.setDeclarer(declarer);
    // To a client that has seen no contract yet, a deal is like one after a pass.
    const bool played = now_.deal && deal().Naddavane() != Declaration::Pass;
    InitGame(played ? NewDeal::Counted : NewDeal::AfterPass);
    // Their deal is gone, and so closing them does nothing more.
    if (!overtaken) return;
    dialogs().remove(ScoreBlatoWindow::kId);
    dialogs().removeAwaited(CommonScoreWindow::kId);
}

void Blato::dealtCardArrived(Card card) {
    if (now_.deal || std::ssize(now_.codes) == kDeckSize) return;
    now_.codes.push_back(cardCode(card));
    if (std::ssize(now_.codes) < kDeckSize) return;

    const auto deck = deckFromCodes(now_.codes);
    if (!deck) return traceError("Blato :: ReceiveGame", "the deal is not one of 52 different cards");
    now_.deal = match_.deal(*deck);
    countdown().restart();
    StartEvents();
}

/// A line with a 0 in it ends the taker's requests.
void Blato::requestArrived(Seat taker, int suit, int victim, int count) {
    if (!now_.deal) return;
    if (suit == 0 || victim == 0 || count == 0) {
        deal().closeRequests(taker);
    } else {
        deal().request(taker, static_cast<Suit>(suit), Seat(victim), count);
    }
    Timer2();
}

void Blato::swapArrived(const QString& put, const QString& taken) {
    HeardExchange& heard = now_.heard;
    // Another client may already have begun to play.
    if (heard.talon_ready) return;

    if (put == kNone || taken == kNone) {
        heard.talon_ready = true;
    } else if (std::ssize(heard.smiana_talon) < kTalonSize) {
        const auto code = [](const QString& text) { return parseNumber(text, 0, kHighestCode).value_or(0); };
        heard.smiana_talon.emplace_back(code(put), code(taken));
    } else {
        logToServer(
            QString("KoiENaRed: %1Ne e nameren svoboden element ot masiva za smiana ot talona Smiana na %2 sas %3")
                .arg(QString::number(match_.KoiZapochva().number()), put, taken));
    }
}

void Blato::rowArrived(const MatchTable::Row& row) {
    // A deal can end 0, 0, 0 too. But watchers are never sent a match's last row, so in its place that is a new match.
    const bool clears = seats().watch && match_.brgame() >= kDealsInMatch && resultsOf(row) == Results{};
    now_.counted = true;
    if (clears) return clearMatch();
    if (match_.over()) return;
    m_orez_.addRow(row);
    match_.countDeal(resultsOf(row));
}

// A user who has only just taken his seat holds no deal to go on with: he deals the next.
void Blato::becameHost() {
    if (now_.deal) return;
    match_.resumeRotation();
    enterPhase(Phase::AwaitingNext);
}

void Blato::SendResult(Seat seat) {
    m_orez_.sendTo(seat, wire());
    for (int declaration = code(Declaration::Pass); declaration <= code(Declaration::NoTrump); ++declaration) {
        for (const Seat declarer : seats().all()) {
            const bool used = match_.Obiavi(declarer)[declarationFromCode(declaration).value()];
            wire().Send("$h", seat, declarer.seenFrom(seat, kPlayers), declaration, used);
        }
    }
}

// The server sends a new watcher all that has followed the declaration, so only that itself must be in the state.
bool Blato::settled() const {
    return !amessage.CheckMessage() || !now_.deal || deal().stage() != Stage::Declaration;
}

void Blato::writeWatchState(StateWriter& state) const {
    WatchState table{.now = now_, .brgame = match_.brgame() - now_.counted, .places = places(), .m_orez = m_orez_};
    for (const Seat seat : seats().all()) table.Name[seat] = seats().Name[seat];
    table.write(state);
}

bool Blato::readWatchState(StateReader& state) {
    auto table = WatchState::read(state);
    if (!table) return false;

    InitGame(NewDeal::AfterPass);
    for (const Seat seat : seats().all()) {
        if (seat != kOwnSeat || !table->Name[seat].isEmpty()) seats().rename(seat, table->Name[seat]);
    }
    now_ = std::move(table->now);
    places() = table->places;
    m_orez_ = std::move(table->m_orez);
    match_ = Match();
    for (const MatchTable::Row& row : m_orez_.orez()) match_.countDeal(resultsOf(row));
    if (now_.deal) match_.setDeclarer(deal().KoiZapochva());
    showTitle();

    // A watcher must be able to catch up with the quickest table.
    speeds().flightStep = kWatchersFlightStep;
    for (const GameTimer timer : {GameTimer::Timer2, GameTimer::Timer3, GameTimer::Timer4}) restartTimer(timer);
    return true;
}

void Blato::logToServer(const QString& line) {
    if (seats().seatedOnline()) services().server.SendErrorToLog(line);
}

}  // namespace velmora::sergeant_major
