#include "games/bridge/rules/rubber_line.h"
#include "games/bridge/table/bridge.h"
#include "games/bridge/table/watch_state.h"
#include "games/bridge/view/result_window.h"

namespace velmora::bridge {
namespace {

using namespace protocol;

/// Where a score row belongs. A board's row counts as one below the line.
enum Sheet { kBelowLine = 1, kAboveLine = 2 };

constexpr auto kDealtCardField = numberField(3, 102, 414);
constexpr auto kPlayedCardField = numberField(3, 102, 514);
constexpr auto kSheetField = numberField(1, kBelowLine, kAboveLine);
constexpr auto kPointsField = numberField(6, 0, kMostPoints);

/// A watcher must keep up with players whose own speeds he does not know.
constexpr int kWatchersFlightStep = 200;

}  // namespace

/// What the host says of a deal before its cards, in three digits.
struct Bridge::DealStart {
    Seat dealer;
    Zone zone = Zone::None;
    Zone fzone = Zone::None;

    QString textFor(Seat viewer) const {
        return QString("%1%2%3")
            .arg(dealer.seenFrom(viewer, kPlayers).number())
            .arg(code(seenFrom(viewer, zone)))
            .arg(code(seenFrom(viewer, fzone)));
    }

    static std::optional<DealStart> parse(const QString& text) {
        const int digits = parseNumber(text, 100, 999).value_or(0);
        const auto dealer = Seat::checked(digits / 100, kPlayers);
        const auto zone = zoneFromCode(digits / 10 % 10);
        const auto fzone = zoneFromCode(digits % 10);
        return dealer && zone && fzone ? std::optional(DealStart{*dealer, *zone, *fzone}) : std::nullopt;
    }
};

void Bridge::declareMessages() {
    MessageHandlers& server = messages();

    // The host's deal and match
    server.on('b', Field{3, &DealStart::parse}, fromHost([this](const DealStart& start) { dealAnnounced(start); }));
    server.on('c', kDealtCardField, fromHost([this](int code) { dealtCardArrived(code); }));
    server.on('r', kSheetField, kPointsField, kPointsField, textField(6),
              fromHost([this](int sheet, int us, int them, const QString& code) {
                  rowArrived(sheet, {us, them}, code);
              }));

    // A call or a card is that of the seat whose turn it is when its own turn in the queue comes.
    server.on('d', textField(4), [this](const QString& entry) {
        amessage.WriteMessage(entry.toInt());
        Timer2();
    });
    server.on('f', kPlayedCardField, [this](int code) {
        queueCard(code);
        Timer3();
    });
    server.ignore("emn");
}

// The deal

void Bridge::sendDeal() {
    const DealStart start{KoiZapochva_, match_.zone, match_.imp_result.fzone};
    wire().SendKoiENaRed([&](Seat viewer) { return start.textFor(viewer); });
    const auto codes = slotCodes(deal().NachalniKarti());
    wire().SendCards({codes.begin(), codes.end()}, kHandSize);
}

void Bridge::dealAnnounced(const DealStart& start) {
    services().sounds.Play(sound::kChime);
    if (seats().watch) {
        catchUp();
        // Nobody asks a watcher whether to play again.
        if (match_.winner()) {
            match_.InitNewGame();
            requestRatings();
        }
    }
    KoiZapochva_ = start.dealer;
    match_.beginDeal(start.zone, start.fzone);
    InitGame();
    ResultWindow::refresh(dialogs(), match_);
}

/// The host waits for no watcher, and sends him no score: one who has fallen behind plays out his queues unseen.
void Bridge::catchUp() {
    if (!now_.deal || now_.Faza >= Phase::ShowingResult) return;

    while (const auto entry = amessage.ReadMessage()) deal().applyCall(callFromEntry(*entry));
    deal().startPlay();
    deal().Viziatka();
    while (const auto code = message.ReadMessage()) {
        if (const auto card = cardFromCode(*code, deal().trumps())) deal().playCard(*card);
        deal().Viziatka();
    }
    if (deal().finished() && (deal().playStarted() || match_.type == Variant::Duplicate)) scoreDeal();
}

void Bridge::dealtCardArrived(int code) {
    if (seats().watch && now_.Faza >= Phase::Auction) clearTable();
    if (now_.deal || std::ssize(now_.codes) == kDeckSize) return;
    // What is still queued belongs to the deal before.
    if (now_.codes.empty()) clearQueues();
    now_.codes.push_back(code);
    if (std::ssize(now_.codes) < kDeckSize) return;

    const auto deck = deckFromCodes(now_.codes);
    if (!deck) return traceError("Bridge :: ReceiveGame", "the deal is not one of 52 different cards");
    now_.deal.emplace(*deck, KoiZapochva_);
    countdown().restart();
    StartEvents();
}

// The score, for a user who takes a seat

void Bridge::SendResult(Seat seat) {
    const Side side = sideOf(seat);
    const auto send = [&](Sheet sheet, PerSide<int> points, const auto& note) {
        wire().Send("$u", seat, sheet, points[side], points[other(side)], note);
    };
    for (const RubberRow& row : match_.rubber_result.UnderResult) send(kBelowLine, row.points, row.code);
    for (const RubberRow& row : match_.rubber_result.UpResult) send(kAboveLine, row.points, row.code);
    for (const BoardRow& row : match_.imp_result.result1) send(kBelowLine, leadsOf(row.balance.value_or(0)), "-");
}

void Bridge::rowArrived(int sheet, PerSide<int> points, const QString& code) {
    // The match began without this user.
    wire().op_start = true;

    if (match_.type == Variant::Duplicate) {
        auto& boards = match_.imp_result.result1;
        if (std::ssize(boards) < kMostRows) boards.push_back({balanceOf(points), code.toStdString()});
        match_.BroiIgri = static_cast<int>(boards.size());
    } else if (const auto line = parseNumber(code, rubber_line::kGame, kHighestLineCode)) {
        auto& rows = sheet == kBelowLine ? match_.rubber_result.UnderResult : match_.rubber_result.UpResult;
        if (std::ssize(rows) < kMostRows) rows.push_back({points, *line});
        // The zone comes with the next deal, but this user may inherit the table and have to deal it himself.
        if (const auto winner = match_.rubber_result.winnerOfLastGame()) {
            match_.zone = withVulnerable(*winner, match_.zone);
        }
    }
}

// The host's role

DealStage Bridge::stage() const {
    if (now_.Faza == Phase::AwaitingDeal) return DealStage::AwaitingNext;
    return now_.deal && !deal().finished() ? DealStage::InPlay : DealStage::Over;
}

// A new host who dealt without waiting would cost a slower player the last deal's score.
bool Bridge::presumesReadiness() const {
    return false;
}

// A user who has only just taken his seat holds no deal to go on with: he deals the next.
void Bridge::becameHost() {
    if (now_.deal) return;
    clearQueues();
    enterPhase(Phase::AwaitingDeal);
}

void Bridge::seatPromised() {
    match_.InitNewGame();
}

// Watchers

void Bridge::writeWatchState(StateWriter& state) const {
    WatchState table{
        .Faza = now_.Faza, .deal = now_.deal, .hostCalls = now_.userCalls, .places = places(), .match = match_};
    for (const Seat seat : seats().others()) table.Name[seat] = seats().Name[seat];
    table.write(state);
}

bool Bridge::readWatchState(StateReader& state) {
    auto table = WatchState::read(state, variant());
    if (!table) return false;

    // The table that he is sent begins a deal for him, as the next one will.
    InitGame();
    // The state already holds every move that has arrived so far.
    clearQueues();
    for (const Seat seat : seats().others()) seats().rename(seat, table->Name[seat]);
    if (table->deal) {
        now_.Faza = table->Faza;
        now_.deal = std::move(table->deal);
        KoiZapochva_ = deal().KoiZapochva();
        places() = table->places;
        match_ = std::move(table->match);
    }
    showTitle();
    ResultWindow::refresh(dialogs(), match_);

    speeds().flightStep = kWatchersFlightStep;
    for (const GameTimer timer : kGameTimers) restartTimer(timer);
    return true;
}

}  // namespace velmora::bridge
