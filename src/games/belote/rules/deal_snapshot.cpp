/*
 * Turns a deal into plain numbers and back. snapshotOf writes a DealProgress out; dealFrom builds
 * one through the readers, checks its cards, then writes it out again and compares the result with
 * what came in. A field that snapshotOf writes must therefore be read back or derived to the same
 * value, or good snapshots are refused.
 */
#include "games/belote/rules/deal_snapshot.h"

#include <algorithm>

#include "games/belote/rules/card_codes.h"

namespace velmora::belote {
namespace {

int numberOrZero(std::optional<Seat> seat) {
    return seat ? seat->number() : 0;
}

int encode(Card card, const DealProgress& now) {
    return now.playStarted ? contractCode(card, now.auction.Naddavane().value()) : naturalCode(card);
}

// The readers below put something harmless in place of a number that is out of range. The deal that comes of it does
// not give the same snapshot back, and is refused for that.

Seat readSeat(int number) {
    return Seat::checked(number, kPlayers).value_or(kOwnSeat);
}

std::vector<Card> readCards(std::span<const int> codes, const DealProgress& now) {
    std::vector<Card> cards;
    for (int code : codes) {
        const auto card =
            now.playStarted ? fromContractCode(code, now.auction.Naddavane().value()) : fromNaturalCode(code);
        // A code that names no card is skipped, so a gap in a hand closes up and the snapshot
        // written from it differs.
        if (card) cards.push_back(*card);
    }
    return cards;
}

Auction readAuction(const DealSnapshot& snapshot) {
    std::optional<StandingBid> standing;
    if (const auto contract = contractOf(bidFromCode(snapshot.Naddavane).value_or(Bid::Pass))) {
        const Stake stake = snapshot.Rekontra ? Stake::Redoubled : snapshot.Kontra ? Stake::Doubled : Stake::Plain;
        standing = {*contract, stake, readSeat(snapshot.declarer)};
    }
    const int passes = std::clamp(snapshot.BrPas, 0, standing ? kPlayers - 1 : kPlayers);
    return {readSeat(snapshot.KoiObiaviava), standing, passes};
}

DealProgress readProgress(const DealSnapshot& snapshot) {
    DealProgress now{.KoiZapochva = readSeat(snapshot.KoiZapochva), .auction = readAuction(snapshot)};
    // This is set before any card is read, since it picks the card codes. A start claimed over an
    // unsettled auction becomes false here, and the comparison in dealFrom then fails.
    now.playStarted = snapshot.playStarted && now.auction.settled();
    now.trick.KoiPuskaParvi = now.KoiZapochva;
    for (Seat seat : allSeats(kPlayers)) {
        now.hands[seat] = readCards(std::span(snapshot.k).subspan((seat.number() - 1) * kHandSize, kHandSize), now);
    }
    if (!now.playStarted) return now;

    const Contract contract = now.auction.Naddavane().value();
    for (Hand& cards : now.hands) SortCards(cards, contract);
    now.trick = {readSeat(snapshot.KoiPuskaParvi), readCards(snapshot.trickOrder, now)};
    // The sent seat serves only as a flag. The taker is worked out from the trick, and a wrong
    // number shows up in the comparison.
    if (snapshot.strelka && now.trick.complete()) now.strelka = now.trick.holder(contract);
    now.hand = std::clamp(snapshot.hand, now.strelka ? 1 : 0, kTricks);
    return now;
}

/// Every seat has as many cards as it should, and no card is there twice.
bool cardsAddUp(const DealProgress& now) {
    std::vector<Card> all = now.trick.cards;
    for (Seat seat : allSeats(kPlayers)) {
        // The cards of a judged trick are in hand already and are not counted twice. With hand 3
        // and a card in an unjudged trick, a seat has played 4 and must hold 4.
        const int played = now.hand + (now.trick.cardOf(seat) && !now.strelka ? 1 : 0);
        if (std::ssize(now.hands[seat]) != kHandSize - played) return false;
        all.insert(all.end(), now.hands[seat].begin(), now.hands[seat].end());
    }
    std::ranges::sort(all);
    return std::ranges::adjacent_find(all) == all.end();
}

}  // namespace

DealSnapshot snapshotOf(const Deal& deal) {
    const DealProgress& now = deal.progress();
    const auto& standing = now.auction.standing();
    DealSnapshot snapshot{
        .playStarted = now.playStarted,
        .Naddavane = standing ? code(standing->contract) : 0,
        .hand = now.hand,
        .KoiENaRed = now.trick.KoiENaRed().number(),
        .KoiPuskaParvi = now.trick.KoiPuskaParvi.number(),
        .KoiZapochva = now.KoiZapochva.number(),
        .strelka = numberOrZero(now.strelka),
        .KoiObiaviava = now.auction.KoiObiaviava().number(),
        .BrPas = now.auction.BrPas(),
        .Kontra = numberOrZero(now.auction.Kontra()),
        .Rekontra = numberOrZero(now.auction.Rekontra()),
        .declarer = (standing ? standing->lastCaller : kOwnSeat).number(),
    };
    const auto codeOf = [&now](Card card) { return encode(card, now); };
    // Slots beyond the last card keep their 0, here and in the hands below.
    std::ranges::transform(now.trick.cards, snapshot.trickOrder.begin(), codeOf);
    for (Seat seat : allSeats(kPlayers)) {
        const int index = seat.number() - 1;
        if (const auto card = now.trick.cardOf(seat)) snapshot.Ppuska.at(index) = codeOf(*card);
        std::ranges::transform(now.hands[seat], snapshot.k.begin() + index * kHandSize, codeOf);
    }
    return snapshot;
}

std::optional<Deal> dealFrom(DealSnapshot snapshot) {
    // The 0 is replaced before the comparison, because the deal built from it gives back a real
    // seat number.
    if (snapshot.KoiObiaviava == 0) snapshot.KoiObiaviava = kOwnSeat.number();
    Deal deal(readProgress(snapshot));
    // KoiENaRed and Ppuska are not used to build the deal, so this comparison is their only test.
    if (!cardsAddUp(deal.progress()) || snapshotOf(deal) != snapshot) return std::nullopt;
    return deal;
}

}  // namespace velmora::belote
