/*
 * Turns the table into the flat state that a new watcher receives, and builds a table from such a
 * state. Both directions keep one order: the names, the numbers that Numbers::inOrder() lists,
 * seven flags, a number and a point for each deck slot, and the match rows. Reading lays the cards
 * out again from the deal and does not copy the host's points. A requirement that fails on the way
 * makes the whole read answer nothing.
 */
#include "games/sergeant_major/table/watch_state.h"

#include "games/sergeant_major/rules/deal_snapshot.h"
#include "games/sergeant_major/rules/match.h"
#include "games/sergeant_major/view/layout.h"
#include "games/table/table_view.h"

namespace velmora::sergeant_major {
namespace {

/// A phase as the text spells it: a coarser number, and the step within that.
struct PhaseCode {
    Phase phase;
    int Faza;
    int invalidate;
};

// The codes are not unique: Declared, Requests and DrawAlert share -15 and 3, so a search by code
// finds the first of them. write() searches by phase and uses the result unchecked, so each Phase
// needs a row here.
constexpr std::array<PhaseCode, 16> kPhaseCodes{{
    {Phase::Dealing, 0, 0},
    {Phase::Dealt, 1, 0},
    {Phase::Sorted, 2, 0},
    {Phase::TargetsShown, 2, 1},
    {Phase::DeclarationDue, 3, 0},
    {Phase::Declaring, 3, 3},
    {Phase::Passed, -10, 3},
    {Phase::Declared, -15, 3},
    {Phase::Requests, -15, 3},
    {Phase::DrawAlert, -15, 3},
    {Phase::Drawn, 3, 2},
    {Phase::OwnExchange, 4, 0},
    {Phase::OthersExchange, -10, 2},
    {Phase::Play, 5, 3},
    {Phase::Results, 7, 3},
    {Phase::AwaitingNext, 6, 3},
}};

/// The fields between the names and the flags.
struct Numbers {
    DealSnapshot deal;
    int Faza = 0;
    int brgame = 0;
    int Mcard = 0;
    int invalidate = 0;

    // One list serves both writing and reading, so a field that is added or moved here changes
    // both sides together. The pointers lead into this object and hold only while it stays where
    // it is.
    std::vector<int*> inOrder() {
        std::vector<int*> all{&Faza,           &deal.Naddavane,     &deal.hand,       &brgame,
                              &deal.KoiENaRed, &deal.KoiPuskaParvi, &deal.KoiZapochva};
        for (int& card : deal.Ppuska) all.push_back(&card);
        for (int& card : deal.trickOrder) all.push_back(&card);
        all.insert(all.end(), {&deal.strelka, &Mcard, &invalidate});
        for (int& result : deal.LastResult) all.push_back(&result);
        for (int& result : deal.m_rez) all.push_back(&result);
        return all;
    }
};

using Points = std::array<QPointF, kDeckSize>;

/// The phase from which a watcher goes on. He is asked nothing and scores nothing.
Phase watchersPhase(const Deal& deal, const Numbers& numbers) {
    // Past the declaration the deal's stage decides alone: the watcher gets OthersExchange whoever
    // is swapping, and a finished deal goes straight to AwaitingNext, without Results.
    switch (deal.stage()) {
        case Stage::Passed: return Phase::Passed;
        case Stage::Draw: return Phase::Requests;
        case Stage::Exchange: return Phase::OthersExchange;
        case Stage::Play: return deal.finished() ? Phase::AwaitingNext : Phase::Play;
        case Stage::Declaration: break;
    }
    // Until then the two codes tell the steps apart, as 2 and 0 for Sorted from 2 and 1 for
    // TargetsShown. A pair that is not in the table counts as Declaring.
    const auto known = std::ranges::find_if(kPhaseCodes, [&](const PhaseCode& code) {
        return code.Faza == numbers.Faza && code.invalidate == numbers.invalidate;
    });
    return known != kPhaseCodes.end() ? known->phase : Phase::Declaring;
}

/// The host's points only say how many cards have left the deck, and where the flying one is.
void layCards(const Points& points, std::optional<int> flying, WatchState& table) {
    const auto hasLeft = [&](int slot) { return slot == flying || points.at(slot - 1) != kDeckPoint; };
    DealState& now = table.now;
    // Follows the dealing order and stops at the first slot still in the deck: if ten have left
    // and the eleventh has not, cardsOut ends at 10. In a later phase nothing stops it, and all
    // the cards get their places.
    for (; now.cardsOut < kDeckSize; ++now.cardsOut) {
        const int slot = KartaZaRazdavane(now.deal->KoiZapochva(), now.cardsOut);
        if (now.Faza == Phase::Dealing && !hasLeft(slot)) break;
        table.places.place(slot, CardsPos(slot));
    }
    if (now.Faza == Phase::Dealing && now.cardsOut == kDeckSize) now.Faza = Phase::Dealt;

    for (const Seat seat : allSeats(kPlayers)) table.places.place(trickSlot(seat), CardsPos(trickSlot(seat)));
    if (!flying) return;
    // Only deck slots have a point, so a card flying to the trick, slots 53 to 55, fails the first
    // test before the array is asked. Its move then starts where it ends.
    const bool onTable = *flying <= kDeckSize && TableView::kArea.contains(points.at(*flying - 1));
    table.places.BeginMove(onTable ? points.at(*flying - 1) : CardsPos(*flying), CardsPos(*flying), *flying);
}

void readDeal(StateReader& state, WatchState& table) {
    Numbers numbers;
    for (int* number : numbers.inOrder()) *number = state.number();

    // Of the flags, only the flight's does not follow from the rest.
    std::array<bool, 7> flags{};
    for (bool& flag : flags) flag = state.flag();
    const bool Move = flags[1];

    Points points;
    for (std::size_t slot = 0; slot < points.size(); ++slot) {
        numbers.deal.k[slot] = state.number();
        points[slot] = state.point();
    }
    // A zero here leaves the table without a deal. The return comes after all the numbers, flags
    // and points are taken from the state, so that readRows() starts at the right place.
    if (numbers.deal.KoiZapochva == 0) return;

    if (const auto stage = stageFrom(numbers.Faza, numbers.invalidate, numbers.deal.Naddavane)) {
        numbers.deal.stage = *stage;
        table.now.deal = dealFrom(numbers.deal);
    }
    // Codes that give no stage leave the deal empty, and so fail here. Mcard has to be a slot, or
    // 0, before layCards() looks anything up by it.
    state.require(table.now.deal && numbers.Mcard >= 0 && numbers.Mcard <= kLastSlot);
    if (!state.ok()) return;
    table.now.Faza = watchersPhase(*table.now.deal, numbers);
    layCards(points, Move && numbers.Mcard > 0 ? std::optional(numbers.Mcard) : std::nullopt, table);
}

void readRows(StateReader& state, WatchState& table) {
    auto rows = table.m_orez.readRows(state);
    // The number of rows and each result are checked before the rows replace those of the table.
    state.require(std::ssize(rows) <= kDealsInMatch);
    for (const MatchTable::Row& row : rows) state.require(std::ranges::all_of(row, isDealResult));
    table.m_orez.setRows(std::move(rows));
}

}  // namespace

void WatchState::write(StateWriter& state) const {
    const PhaseCode& code = *std::ranges::find(kPhaseCodes, now.Faza, &PhaseCode::phase);
    Numbers numbers{now.deal ? snapshotOf(*now.deal) : DealSnapshot{}, code.Faza, brgame, places.Mcard(),
                    code.invalidate};

    for (const QString& name : Name) state.put(name);
    for (const int* number : numbers.inOrder()) state.put(*number);
    state.put(now.deal && now.Faza == Phase::Dealing, places.Move(), now.Faza == Phase::Declared,
              now.heard.talon_ready);
    // With the four flags above, these three make the seven that readDeal() takes.
    for (const Seat seat : allSeats(kPlayers)) state.put(now.deal && now.deal->GCPL(seat));
    for (int slot = 1; slot <= kDeckSize; ++slot) state.put(numbers.deal.k.at(slot - 1), places.CardsPoint(slot));
    m_orez.write(state);
    state.put(QString());
}

std::optional<WatchState> WatchState::read(StateReader& state) {
    WatchState table;
    // layCards() places only the slots that have left the deck, so the others have to lie there
    // beforehand.
    table.places.gather(kDeckPoint);
    for (QString& name : table.Name) name = state.name();
    readDeal(state, table);
    readRows(state, table);
    return state.ok() ? std::optional(std::move(table)) : std::nullopt;
}

}  // namespace velmora::sergeant_major
