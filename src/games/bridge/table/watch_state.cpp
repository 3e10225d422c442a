/*
 * Turns a table into the text that a new watcher gets, and such a text back into a table. Fields
 * are matched by their order, so write() and the functions behind read() must go through the same
 * ones in the same sequence, with the same branches on phase and variant. The names come first,
 * then the phase, the deal, the cards' places and the score. Failures gather in the StateReader,
 * and a table is handed out only if there were none.
 */
#include "games/bridge/table/watch_state.h"

#include "games/bridge/rules/deal_snapshot.h"
#include "games/bridge/rules/rubber_line.h"
#include "games/bridge/view/layout.h"
#include "protocol/fields.h"

namespace velmora::bridge {
namespace {

/// In place of the phase.
constexpr int kNoDeal = -1;
/// The text has a place for the entry after the auction's last.
constexpr int kNoEntry = 0;

using Points = std::array<QPointF, kDeckSize>;

/// The numbers between the tricks' takers and the auction's empty entry, in the order of the text.
std::vector<int*> numbersOf(DealSnapshot& deal, int& Mcard) {
    // Pointers let reading and writing share this one list, so their order cannot drift apart.
    // They point into the caller's snapshot and Mcard, and must not outlive them.
    std::vector<int*> numbers{&deal.KoiENaRed, &deal.KoiPuskaParvi, &deal.KoiZapochva};
    for (int& card : deal.Ppuska) numbers.push_back(&card);
    for (int& card : deal.trickOrder) numbers.push_back(&card);
    numbers.insert(numbers.end(), {&deal.strelka, &deal.KoiObiaviava, &deal.BrPas, &Mcard, &deal.Kontra, &deal.Rekontra,
                                   &deal.WhoSaysKontra, &deal.AnonBr});
    return numbers;
}

// The cards' places

Points pointsOf(const WatchState& table) {
    Points points;
    for (int slot = 1; slot <= kDeckSize; ++slot) points.at(slot - 1) = table.places.CardsPoint(slot);
    // Before the auction cards may still be in the deck, so their actual places count. From then
    // on each card held is put where it rests, the dummy's lines included; slots without one keep
    // the first value.
    if (table.Faza < Phase::Auction) return points;
    for (const LaidCard& laid : layOutHands(*table.deal, table.Faza)) points.at(laid.slot - 1) = laid.point;
    return points;
}

// The score

void writeScore(StateWriter& state, const Match& match) {
    if (match.type == Variant::Rubber) {
        for (const auto* rows : {&match.rubber_result.UnderResult, &match.rubber_result.UpResult}) {
            // The count goes ahead of the rows, for the reader has no other sign of where a list
            // ends.
            state.put(static_cast<int>(rows->size()));
            for (const RubberRow& row : *rows) state.put(row.points.us, row.points.them, row.code);
        }
        return;
    }
    const auto& boards = match.imp_result.result1;
    for (int index = 0; index < match.BroiIgri; ++index) {
        // A board without a balance, or beyond the list's end, still takes its two fields, left
        // empty, so that the reader finds BroiIgri pairs.
        const auto balance = index < std::ssize(boards) ? boards[index].balance : std::nullopt;
        balance ? state.put(leadsOf(*balance).us, leadsOf(*balance).them) : state.put(QString(), QString());
    }
}

std::vector<RubberRow> readRubberRows(StateReader& state) {
    std::vector<RubberRow> rows(state.number(0, kMostRows));
    for (RubberRow& row : rows) {
        for (const Side side : kSides) row.points[side] = state.number(0, kMostPoints);
        row.code = state.number(rubber_line::kGame, kHighestLineCode);
    }
    return rows;
}

BoardRow readBoard(StateReader& state) {
    const QString ours = state.text();
    const QString theirs = state.text();
    // One empty field is enough to make the board count as not scored.
    if (ours.isEmpty() || theirs.isEmpty()) return {};

    const auto us = protocol::parseNumber(ours, 0, kMostPoints);
    const auto them = protocol::parseNumber(theirs, 0, kMostPoints);
    // A failed requirement is only noted here and the function runs on, hence the fallback to 0
    // below.
    state.require(us && them);
    return {balanceOf({us.value_or(0), them.value_or(0)}), {}};
}

void readScore(StateReader& state, Match& match) {
    if (match.type == Variant::Rubber) {
        match.rubber_result.UnderResult = readRubberRows(state);
        match.rubber_result.UpResult = readRubberRows(state);
        return;
    }
    for (int board = 1; board <= match.BroiIgri; ++board) match.imp_result.result1.push_back(readBoard(state));
}

void readDeal(StateReader& state, WatchState& table) {
    DealSnapshot snapshot{.Faza = static_cast<int>(table.Faza)};
    snapshot.Naddavane = state.number();
    snapshot.level = state.number();
    // The size comes first, at most one entry for each trick, and the loop then reads as many.
    snapshot.hand1.resize(state.number(0, kTricks));
    for (int& side : snapshot.hand1) side = state.number();

    int Mcard = 0;
    for (int* number : numbersOf(snapshot, Mcard)) *number = state.number();
    state.text();  // The empty entry.
    table.match.zone = static_cast<Zone>(state.number(code(Zone::None), code(Zone::Both)));
    snapshot.Mor = state.number();
    // Must be known before readScore(), which reads this many boards unless the match is a rubber.
    table.match.BroiIgri = state.number(0, kMostRows);
    state.flag();  // Whether the dealing runs follows from the phase.
    const bool Move = state.flag();

    Points points;
    for (std::size_t slot = 0; slot < points.size(); ++slot) {
        snapshot.k[slot] = state.number();
        points[slot] = state.point();
    }
    readScore(state, table.match);
    if (table.Faza >= Phase::OpeningLead) {
        for (int& card : snapshot.NachalniKarti) card = state.number();
    }
    table.match.Rubber = state.flag();
    snapshot.kojkazal = state.number();

    table.deal = dealFrom(snapshot);
    // Mcard may be 0, for no card, or a slot up to 52 + 4 = 56. The check on the deal has to
    // precede the lines below, which dereference it.
    state.require(table.deal && Mcard >= 0 && Mcard <= kLastSlot);
    if (!state.ok()) return;
    // The hands of a passed-out board come from the deal as it was dealt.
    if (table.Faza >= Phase::Auction) table.deal->SortCards();
    // A card counts as moving only if the flag is set and the slot is not 0.
    table.places = CardPlaces::fromHost(points, kLastSlot, kDeckPoint, CardsPos,
                                        Move && Mcard > 0 ? std::optional(Mcard) : std::nullopt);
    if (table.match.BroiIgri > 0) {
        table.match.imp_result.fzone = firstBoardsZone(table.match.BroiIgri, table.deal->KoiZapochva());
    }
}

}  // namespace

void WatchState::write(StateWriter& state) const {
    for (const Seat seat : otherSeats(kPlayers)) state.put(Name[seat]);
    // The number takes the phase's place and ends the text: a watcher of such a table gets the
    // three names and -1.
    if (!deal) return state.put(kNoDeal);

    DealSnapshot snapshot = snapshotOf(*deal, Faza);
    // While the host's own bidding window is open, the watcher is sent 0 in place of the seat.
    if (hostCalls) snapshot.KoiObiaviava = 0;
    state.put(Faza, snapshot.Naddavane, snapshot.level, deal->hand());
    for (const int side : snapshot.hand1) state.put(side);

    int Mcard = places.Move() ? places.Mcard() : 0;
    for (const int* number : numbersOf(snapshot, Mcard)) state.put(*number);
    state.put(kNoEntry, match.zone, snapshot.Mor, match.BroiIgri, Faza == Phase::Dealing, places.Move());

    const Points points = pointsOf(*this);
    for (std::size_t slot = 0; slot < points.size(); ++slot) state.put(snapshot.k[slot], points[slot]);
    writeScore(state, match);
    // The cards as first dealt are sent only from the opening lead on; readDeal() tests the same
    // phase.
    if (Faza >= Phase::OpeningLead) {
        for (const int card : snapshot.NachalniKarti) state.put(card);
    }
    state.put(match.Rubber, snapshot.kojkazal);
}

std::optional<WatchState> WatchState::read(StateReader& state, Variant type) {
    // The variant is not in the text. It has to come from the caller, because the score's form
    // depends on it.
    WatchState table{.match = {.type = type}};
    for (const Seat seat : otherSeats(kPlayers)) table.Name[seat] = state.name();

    // Any negative number is taken to mean that there is no deal, not just the -1 that write()
    // puts.
    const int phase = state.number(std::numeric_limits<int>::min(), static_cast<int>(Phase::AwaitingDeal));
    if (phase >= 0) {
        table.Faza = static_cast<Phase>(phase);
        readDeal(state, table);
    }
    return state.ok() ? std::optional(std::move(table)) : std::nullopt;
}

}  // namespace velmora::bridge
