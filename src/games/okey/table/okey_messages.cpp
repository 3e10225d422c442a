#include "games/okey/rules/dealing.h"
#include "games/okey/table/okey.h"
#include "games/table/rotation.h"

namespace velmora::okey {
namespace {

using namespace protocol;

/// A field of up to four digits, which `fromCode` takes or refuses.
template <class FromCode>
constexpr auto codeField(FromCode fromCode) {
    return Field{4, [fromCode](const QString& text) { return fromCode(parseNumber(text, 0, 9999).value_or(-1)); }};
}

constexpr auto kTileField = codeField(Tile::fromCode);
constexpr auto kSlotField = codeField(Slot::fromCode);
constexpr auto kSourceField = codeField(DrawSource::fromCode);
constexpr auto kWayField = codeField(declarableWay);
constexpr auto kPointsField = numberField(5, kFewestPoints, kStartingPoints);

PerPlayer<QString> readNames(StateReader& state, std::span<const Seat> seats) {
    PerPlayer<QString> names;
    for (const Seat seat : seats) names[seat] = state.name();
    return names;
}

std::vector<int> readNumbers(StateReader& state) {
    std::vector<int> items;
    while (!state.atEnd()) items.push_back(state.number());
    return items;
}

/// A state does not say how its deal ended, but only a seat that has finished is left with fifteen tiles.
std::optional<LaidOpen> finishIn(const Snapshot& snapshot) {
    if (snapshot.Faza != Phase::Ended) return std::nullopt;
    const Ending& ending = snapshot.deal.value().ending().value();
    const Rack& rack = snapshot.deal->rackOf(ending.FPlayer);
    if (rack.count() <= kHandSize || !rack.holds(ending.FinnishBlock)) return std::nullopt;
    return LaidOpen{ending, rack};
}

}  // namespace

void OKEY::declareMessages() {
    MessageHandlers& server = messages();

    server.on('b', seatField(kPlayers), fromHost([this](Seat starter) { dealAnnounced(starter); }));
    server.on('c', kTileField, fromHost([this](Tile tile) { dealtTileArrived(tile.code()); }));
    server.on('r', kPointsField, kPointsField, kPointsField, kPointsField,
              [this](auto... points) { match_.setPoints({{points...}}); });
    server.ignore("x");

    // Only a rack move names its seat; the others are those of the seat to move.
    server.on('d', kSourceField, kSlotField, [this](DrawSource from, Slot to) { moveArrived({}, Draw{from, to}); });
    server.on('e', kSlotField, [this](Slot twin) { moveArrived({}, Show{twin}); });
    server.on('f', kSlotField, [this](Slot from) { moveArrived({}, Discard{from}); });
    server.on('n', kSlotField, kWayField, [this](Slot closing, FinishWay way) {
        moveArrived({}, Finish{closing, way});
    });
    server.on('m', kSlotField, kSlotField, seatField(kPlayers), [this](Slot from, Slot to, Seat seat) {
        moveArrived(seat, RackMove{from, to});
    });
}

// Deals and moves

void OKEY::sendDeal() {
    wire().SendKoiENaRed(deal().KoiENaRed());
    wire().SendCards(dealStream(deal(), kOwnSeat), kHandSize, "$p");
}

void OKEY::dealAnnounced(Seat starter) {
    // Nobody waits for a watcher, whose own tick may not have found the stacks empty yet.
    endIfExhausted();
    startOverIfMatchEnded();
    clearTable();
    now_.starter = starter;
    announceDeal();
}

void OKEY::dealtTileArrived(int code) {
    if (!now_.starter || std::ssize(now_.codes) == kTileCount) return;
    now_.codes.push_back(code);
    if (std::ssize(now_.codes) < kTileCount) return;

    auto dealt = dealFromStream(now_.codes, *now_.starter);
    if (!dealt) return traceError("OKEY :: ReceiveGame", "the deal is not one whole set of tiles");
    beginPlay(*std::move(dealt));
    countdown().restart(kFirstRoundTime);
    services().sounds.Play(sound::kChime);
    StartEvents();
}

void OKEY::moveArrived(std::optional<Seat> mover, const Move& move) {
    countdown().endPause();
    if (!now_.deal) return traceOut("OKEY: a move has arrived before the deal");
    const Seat seat = mover.value_or(deal().KoiENaRed());
    if (!seats().remote(seat) || !play(seat, move)) {
        traceError("OKEY :: ReceiveGame", QString("a move for seat %1 is not allowed").arg(seat.number()));
    }
}

// A user who came after the deal's end, or before the first deal, has no box whose closing would lead to the next.
void OKEY::becameHost() {
    if (now_.Faza == Phase::Playing || now_.scored) return;
    now_.Faza = Phase::AwaitingDeal;
    StartEvents();
}

// The whole table, for those who join or watch

void OKEY::SendResult(Seat seat) {
    wire().SendNames(seat);
}

Snapshot OKEY::snapshot() const {
    return {now_.deal ? now_.Faza : Phase::NotDealt, now_.deal, match_.Points()};
}

void OKEY::writeJoinState(Seat seat, StateWriter& state) const {
    for (const Seat other : seatsFrom(seat, kPlayers)) {
        if (other != seat) state.put(seats().Name[other]);
    }
    for (const int item : joinItems(snapshot(), seat)) state.put(item);
}

bool OKEY::readJoinState(StateReader& state) {
    const PerPlayer<QString> names = readNames(state, seats().others());
    auto table = readJoinItems(readNumbers(state));
    if (!table || !state.ok()) return false;

    takeOver(*std::move(table));
    wire().op_start = true;
    for (const Seat seat : seats().others()) {
        // The host names the computers by its own numbering.
        seats().rename(seat, IsComputerName(names[seat]) ? computerName(seat) : names[seat]);
        if (!seats().isComputer(seat)) seats().last_Name[seat] = names[seat];
    }
    return true;
}

void OKEY::writeWatchState(StateWriter& state) const {
    for (const Seat seat : seats().all()) state.put(seats().Name[seat]);
    for (const int item : watchItems(snapshot())) state.put(item);
}

bool OKEY::readWatchState(StateReader& state) {
    const PerPlayer<QString> names = readNames(state, seats().all());
    auto table = readWatchItems(readNumbers(state));
    if (!table || !state.ok()) return false;

    takeOver(*std::move(table));
    for (const Seat seat : seats().all()) {
        if (seat != kOwnSeat || !names[seat].isEmpty()) seats().rename(seat, names[seat]);
    }
    return true;
}

void OKEY::takeOver(Snapshot snapshot) {
    clearTable();
    announceDeal();
    match_ = Match(snapshot.Points);
    now_.Faza = snapshot.Faza;
    now_.laidOpen = finishIn(snapshot);
    now_.deal = std::move(snapshot.deal);
    if (!now_.deal) return;

    now_.spentLabels = deal().openStack() ? deal().openStack()->code() : kStacks;
    // The seat to move may have shown its twin already, and the others would not count that twice.
    if (deal().showableTwin()) deal().noteShowOffered();
}

}  // namespace velmora::okey
