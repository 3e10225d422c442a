/*
 * Turns a deal into plain numbers and back. snapshotOf reads a deal's public state and writes its
 * cards and seats as codes; dealFrom goes the other way and refuses numbers that do not describe a
 * possible deal. On the way back readCards must run first, because it fills the hands and trick
 * that the later checks compare with the stage and the trick count. What passes is built into a
 * deal, written out again and compared with the input.
 */
#include "games/sergeant_major/rules/deal_snapshot.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "games/sergeant_major/rules/slots.h"

namespace velmora::sergeant_major {
namespace {

/// Reads cards out of a snapshot, each of them once only.
class CardReader {
public:
    explicit CardReader(Trumps trumps) : trumps_(trumps) {}

    /// Passes over every code that is not that of a new card.
    std::vector<Card> read(std::span<const int> codes) {
        std::vector<Card> cards;
        for (int code : codes) {
            const auto card = cardFromCode(code, trumps_);
            if (!card || holds(seen_, *card)) continue;
            seen_.push_back(*card);
            cards.push_back(*card);
        }
        return cards;
    }

private:
    Trumps trumps_;
    // Kept across calls to read, so a card found in a hand is passed over when it turns up again
    // in the trick or talon.
    std::vector<Card> seen_;
};

/// False if the talon is short of a card.
bool readCards(const DealSnapshot& snapshot, DealProgress& now) {
    const Trumps trumps = trumpsOf(now.Naddavane);
    const std::span slots(snapshot.k);
    CardReader reader(trumps);
    for (Seat seat : allSeats(kPlayers)) now.hands[seat] = reader.read(slots.subspan(handSlot(seat, 0) - 1, kHandSize));
    now.trick.cards = reader.read(snapshot.trickOrder);

    // The codes themselves tell whether the slots are numbered with trumps: one at or above the
    // code of the trump two settles it. The optional is tested first, since a pass or no trumps
    // leaves nothing to dereference.
    const bool trumpCodes = trumps && std::ranges::max(slots) >= cardCode({*trumps, Rank::Two}, trumps);
    if (trumpCodes || now.stage == Stage::Play) now.coding = trumps;

    const std::vector<Card> talon = reader.read(slots.last(kTalonSize));
    std::ranges::copy(talon, now.talon.begin());
    return talon.size() == kTalonSize;
}

bool stageFits(const DealProgress& now) {
    const bool declared = now.stage != Stage::Declaration && now.stage != Stage::Passed;
    if (declared != (now.Naddavane != Declaration::Pass)) return false;
    // Before play no trick is counted, and the trick is empty with the declarer to lead.
    return now.stage == Stage::Play || (now.hand == 0 && now.trick == Trick{now.KoiZapochva});
}

bool tricksFit(const DealProgress& now) {
    if (now.hand < 0 || now.hand > kTricks) return false;
    if (now.strelka && (!now.trick.complete() || now.trick.holder(trumpsOf(now.Naddavane)) != now.strelka)) {
        return false;
    }
    return std::ranges::all_of(allSeats(kPlayers), [&](Seat seat) {
        // While strelka is set, the complete trick on the table is already counted in now.hand.
        // With now.hand at 3 and no strelka, a seat whose card lies on the table has played 4 and
        // holds 12; with strelka set it holds 13.
        const int played = now.hand + (now.trick.cardOf(seat) && !now.strelka ? 1 : 0);
        return std::ssize(now.hands[seat]) == kHandSize - played;
    });
}

bool resultsFit(const DealProgress& now) {
    // Results start at minus the targets, so -8, -3 and -5 add up to -16, and with kTricks added
    // give 0 tricks played. The range checks run first and keep the sum small.
    return std::ranges::all_of(now.LastResult, isDealResult) && std::ranges::all_of(now.m_rez, isDealResult) &&
           std::accumulate(now.m_rez.begin(), now.m_rez.end(), kTricks) == now.hand;
}

}  // namespace

std::optional<Stage> stageFrom(int Faza, int invalidate, int Naddavane) {
    constexpr int kDrawDone = 2;
    const auto unlessPassed = [&](Stage stage) { return Naddavane == 0 ? Stage::Passed : stage; };
    switch (Faza) {
        case 0:
        case 1:
        case 2: return Stage::Declaration;
        // Before that step a Naddavane of 0 is not yet read as a pass.
        case 3: return invalidate == kDrawDone ? unlessPassed(Stage::Exchange) : Stage::Declaration;
        case -15: return unlessPassed(Stage::Draw);
        case -10:
        case 4: return unlessPassed(Stage::Exchange);
        case 5:
        case 6:
        case 7: return unlessPassed(Stage::Play);
        default: return std::nullopt;
    }
}

DealSnapshot snapshotOf(const Deal& deal) {
    const Deal shown(deal.publicProgress());
    const DealProgress& now = shown.progress();
    const auto codeOf = [&](std::optional<Card> card) { return card ? cardCode(*card, now.coding) : 0; };
    DealSnapshot snapshot{.stage = now.stage,
                          .Naddavane = code(now.Naddavane),
                          .hand = now.hand,
                          .KoiENaRed = now.trick.KoiENaRed().number(),
                          .KoiPuskaParvi = now.trick.KoiPuskaParvi.number(),
                          .KoiZapochva = now.KoiZapochva.number(),
                          .strelka = now.strelka ? now.strelka->number() : 0,
                          .LastResult = now.LastResult,
                          .m_rez = now.m_rez};
    for (Seat seat : allSeats(kPlayers)) snapshot.Ppuska[seat] = codeOf(now.trick.cardOf(seat));
    std::ranges::transform(now.trick.cards, snapshot.trickOrder.begin(), codeOf);
    for (int slot = 1; slot <= kDeckSize; ++slot) snapshot.k.at(slot - 1) = codeOf(shown.k(slot));
    return snapshot;
}

std::optional<Deal> dealFrom(const DealSnapshot& snapshot) {
    const auto declaration = declarationFromCode(snapshot.Naddavane);
    const auto declarer = Seat::checked(snapshot.KoiZapochva, kPlayers);
    const auto leader = Seat::checked(snapshot.KoiPuskaParvi, kPlayers);
    if (!declaration || !declarer || !leader) return std::nullopt;

    // KoiENaRed and Ppuska are not read: they follow from the trick, and the comparison at the end
    // checks them. A strelka that yields no seat is left empty and comes back as 0, so any other
    // number fails there.
    DealProgress now{.KoiZapochva = *declarer,
                     .stage = snapshot.stage,
                     .Naddavane = *declaration,
                     .LastResult = snapshot.LastResult,
                     .trick = {*leader},
                     .strelka = Seat::checked(snapshot.strelka, kPlayers),
                     .hand = snapshot.hand,
                     .m_rez = snapshot.m_rez};
    if (!readCards(snapshot, now) || !stageFits(now) || !tricksFit(now) || !resultsFit(now)) return std::nullopt;

    // Gaps, bad codes and fields that contradict each other all show when the deal is spelt out again.
    Deal deal(std::move(now));
    if (snapshotOf(deal) != snapshot) return std::nullopt;
    return deal;
}

}  // namespace velmora::sergeant_major
