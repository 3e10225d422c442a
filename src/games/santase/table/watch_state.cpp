#include "games/santase/table/watch_state.h"

#include "games/santase/rules/deal.h"
#include "games/santase/rules/scoring.h"
#include "games/santase/view/layout.h"

namespace velmora::santase {
namespace {

/// In place of the phase.
constexpr int kNoDeal = 0;
/// More than all tricks and marriages together.
constexpr int kMostDealPoints = 255;

/// The cards of slots 1 to 24.
using Slots = std::array<std::optional<Card>, kDeckSize>;

Slots slotsOf(const Position& position) {
    Slots slots;
    const auto lay = [&](const std::vector<Card>& cards, int first) { std::ranges::copy(cards, &slots.at(first - 1)); };
    for (const Seat seat : allSeats(kPlayers)) lay(position.hands[seat], handSlot(seat, 1));
    lay(position.talon, kTalonSlot);
    slots.at(kFaceUpSlot - 1) = position.faceUp;
    return slots;
}

void takeSlot(Position& position, int slot, Card card) {
    if (const auto seat = holderOf(slot)) {
        position.hands[*seat].push_back(card);
    } else if (slot == kFaceUpSlot) {
        position.faceUp = card;
    } else {
        position.talon.push_back(card);
    }
}

/// The cards go by their deal codes until the play begins, and by their rank codes from then on.
int codeOf(std::optional<Card> card, const Position& position) {
    if (!card) return 0;
    return position.Faza == Phase::Dealing ? dealCode(*card) : ReturnSortCards(*card, position.Naddavane);
}

std::optional<Card> readCard(StateReader& state, const Position& position) {
    const int code = state.number();
    const auto card = position.Faza == Phase::Dealing ? fromDealCode(code) : fromRankCode(code, position.Naddavane);
    state.require(card || code == 0);
    return card;
}

void readTrick(const PerPlayer<std::optional<Card>>& Ppuska, StateReader& state, Position& position) {
    const auto& lead = Ppuska[position.KoiPuskaParvi];
    const auto& answer = Ppuska[opponentOf(position.KoiPuskaParvi)];
    state.require(lead || !answer);
    if (lead) position.trick.push_back(*lead);
    if (answer) position.trick.push_back(*answer);
}

/// The state does not say who has taken a trick. This misses only a trick of two nines that lies some way back.
void guessKapo(Position& position) {
    for (const Seat seat : allSeats(kPlayers)) {
        const bool leadsAsTaker = position.KoiPuskaParvi == seat && position.hand > (position.strelka ? 1 : 0);
        position.kapo[seat] = position.m_rez[seat] == 0 && !leadsAsTaker && position.strelka != seat;
    }
}

void readDeal(StateReader& state, Phase phase, WatchState& table) {
    Position& position = table.position.emplace();
    position.Faza = phase;
    position.close = state.seatOrNone(kPlayers);
    position.Naddavane = static_cast<Suit>(state.number(number(Suit::Clubs), number(Suit::Spades)));
    for (int slot = 1; slot <= kDeckSize; ++slot) {
        if (const auto card = readCard(state, position)) takeSlot(position, slot, *card);
        state.point();
    }

    // Whose turn it is, and the size of the hands, follow from the cards.
    position.hand = state.number(0, kDeckSize / kPlayers);
    state.seat(kPlayers);
    PerPlayer<std::optional<Card>> Ppuska;
    for (auto& card : Ppuska) card = readCard(state, position);
    for (int& points : position.m_rez) points = state.number(0, kMostDealPoints);
    for (int& points : table.m_orez) points = state.number(0, kHighestTotal);
    state.number(0, kHandSize);
    position.strelka = state.seatOrNone(kPlayers);
    position.KoiPuskaParvi = state.seat(kPlayers);
    position.KoiZapochva = state.seat(kPlayers);
    readTrick(Ppuska, state, position);
    guessKapo(position);

    // The last three fields tell of the dealing and of a flight. Such a card is taken as having landed.
    if (phase == Phase::Dealing) {
        Deal dealt(position);
        dealt.startPlay();
        position = dealt.position();
    }
    state.require(position.plausible());
}

}  // namespace

void WatchState::write(StateWriter& state) const {
    state.put(Name[kOwnSeat], Name[kOtherSeat]);
    if (!position) return state.put(kNoDeal);

    const Position& now = *position;
    state.put(now.Faza, now.close, now.Naddavane);
    int slot = 0;
    for (const auto& card : slotsOf(now)) state.put(codeOf(card, now), CardsPos(++slot));

    state.put(now.hand, now.KoiENaRed(), codeOf(now.Ppuska(kOwnSeat), now), codeOf(now.Ppuska(kOtherSeat), now));
    state.put(now.m_rez[kOwnSeat], now.m_rez[kOtherSeat], m_orez[kOwnSeat], m_orez[kOtherSeat]);
    state.put(now.player_cards(), now.strelka, now.KoiPuskaParvi, now.KoiZapochva);
    // No dealing, no flight, and no slot that flies.
    state.put(false, false, 0);
}

std::optional<WatchState> WatchState::read(StateReader& state) {
    WatchState table;
    for (QString& name : table.Name) name = state.name();
    const int phase = state.number(std::numeric_limits<int>::min(), static_cast<int>(Phase::TalonClosed));
    if (phase > kNoDeal) readDeal(state, static_cast<Phase>(phase), table);
    return state.ok() ? std::optional(std::move(table)) : std::nullopt;
}

}  // namespace velmora::santase
