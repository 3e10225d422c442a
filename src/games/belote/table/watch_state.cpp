/*
 * Turns a table into text for a new watcher and back again. The text holds the other seats' names,
 * the phase, the deal's numbers, three flags, the cards with their points, the match rows and the
 * host's own name. Reading takes them in the order in which writing puts them, so a change to one
 * side needs the same change on the other. Failed checks gather in the StateReader, and a table is
 * handed out only if the reader is still ok at the end.
 */
#include "games/belote/table/watch_state.h"

#include "games/belote/rules/deal_snapshot.h"
#include "games/belote/view/layout.h"

namespace velmora::belote {
namespace {

/// In place of the phase.
constexpr int kNoDeal = -1;

/// The numbers between the phase and the flags, in the order of the text.
std::vector<int*> numbersOf(DealSnapshot& deal, int& Mcard) {
    // Pointers let one list serve both reading and writing, so the two cannot drift apart. They
    // hold only as long as `deal` and `Mcard` live.
    std::vector<int*> numbers{&deal.Naddavane, &deal.hand, &deal.KoiENaRed, &deal.KoiPuskaParvi, &deal.KoiZapochva};
    for (int& card : deal.Ppuska) numbers.push_back(&card);
    for (int& card : deal.trickOrder) numbers.push_back(&card);
    numbers.insert(numbers.end(), {&deal.strelka, &deal.KoiObiaviava, &deal.BrPas, &Mcard, &deal.Kontra, &deal.Rekontra,
                                   &deal.declarer});
    return numbers;
}

// Leans on the order of Phase: SecondDealing, SecondDealt and Play fall through to the last line
// and need a settled auction.
bool fits(Phase phase, const Deal& deal) {
    if (phase <= Phase::Bidding) return true;
    if (phase == Phase::AwaitingNext) return deal.auction().thrownIn() || deal.finished();
    if (phase == Phase::Results) return deal.finished();
    return deal.auction().settled();
}

void readDeal(StateReader& state, WatchState& table) {
    DealSnapshot snapshot;
    int Mcard = 0;
    for (int* number : numbersOf(snapshot, Mcard)) *number = state.number();
    // AwaitingNext lies past Play but can also follow a thrown-in auction, so the phase alone does
    // not prove that play began.
    snapshot.playStarted = table.Faza >= Phase::Play && snapshot.Naddavane > 0;

    // Whether either dealing runs follows from the phase.
    state.flag();
    state.flag();
    const bool Move = state.flag();

    std::array<QPointF, kDeckSize> points;
    for (std::size_t slot = 0; slot < points.size(); ++slot) {
        snapshot.k[slot] = state.number();
        points[slot] = state.point();
    }

    table.deal = dealFrom(snapshot);
    // `table.deal` is tested before it is dereferenced, as dealFrom may give nothing.
    state.require(table.deal && fits(table.Faza, *table.deal) && Mcard >= 0 && Mcard <= kLastSlot);
    if (state.ok())
        table.places = CardPlaces::fromHost(points, kLastSlot, kDeckPoint, CardsPos,
                                            Move && Mcard > 0 ? std::optional(Mcard) : std::nullopt);
}

}  // namespace

void WatchState::write(StateWriter& state) const {
    for (const Seat seat : otherSeats(kPlayers)) state.put(Name[seat]);
    if (!deal) return state.put(kNoDeal);

    DealSnapshot snapshot = snapshotOf(*deal);
    int Mcard = places.Mcard();
    state.put(Faza);
    for (const int* number : numbersOf(snapshot, Mcard)) state.put(*number);
    state.put(Faza == Phase::FirstDealing, Faza == Phase::SecondDealing, places.Move());
    for (int slot = 1; slot <= kDeckSize; ++slot) state.put(snapshot.k.at(slot - 1), places.CardsPoint(slot));
    m_orez.write(state);
    state.put(Name[kOwnSeat]);
}

std::optional<WatchState> WatchState::read(StateReader& state) {
    WatchState table;
    for (const Seat seat : otherSeats(kPlayers)) table.Name[seat] = state.name();

    // Any negative number reads as a table without a deal, though write puts -1.
    const int phase = state.number(std::numeric_limits<int>::min(), static_cast<int>(Phase::Results));
    if (phase >= 0) {
        table.Faza = static_cast<Phase>(phase);
        readDeal(state, table);
        table.m_orez.setRows(table.m_orez.readRows(state));
        table.Name[kOwnSeat] = state.name();
    }
    return state.ok() ? std::optional(std::move(table)) : std::nullopt;
}

}  // namespace velmora::belote
