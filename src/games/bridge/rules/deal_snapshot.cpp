/*
 * Turns a deal into plain numbers for a new watcher, and rebuilds a deal from such numbers. Going
 * out, snapshotOf writes the auction and the trick, then the card slots, and from ShowingDeal on
 * overwrites some of what it wrote. Coming in, dealFrom checks phase, deck, dealer and auction,
 * lays out a fresh deal from them, and has readPlay add the tricks and the cards still held. A
 * reader that meets numbers it cannot accept answers nullopt or false, and dealFrom then answers
 * nothing, so a half-filled deal is dropped.
 */
#include "games/bridge/rules/deal_snapshot.h"

#include <algorithm>

namespace velmora::bridge {
namespace {

// Three passes, then 35 bids, each with two passes, a double, two passes, a redouble and two
// passes after it, then one last pass: 3 + 35 * 9 + 1.
constexpr int kLongestAuction = 319;

std::optional<Seat> seatFrom(int number) {
    return Seat::checked(number, kPlayers);
}

int numberOf(std::optional<Seat> seat) {
    return seat ? seat->number() : 0;
}

void writeAuction(const AuctionState& auction, DealSnapshot& out) {
    out.KoiObiaviava = auction.KoiObiaviava.number();
    out.BrPas = auction.BrPas;
    out.AnonBr = auction.AnonBr;
    out.WhoSaysKontra = numberOf(auction.WhoSaysKontra);
    out.kojkazal = numberOf(auction.kojkazal);
    // Without a contract these fields keep their 0, which readAuction takes for no bid.
    if (const auto& contract = auction.contract) {
        out.Naddavane = number(contract->bid.denomination);
        out.level = contract->bid.level;
        out.Kontra = contract->stake == Stake::Doubled;
        out.Rekontra = contract->stake == Stake::Redoubled;
        out.Mor = contract->Mor().number();
    }
}

void writeTrick(const Deal& deal, DealSnapshot& out) {
    const Trick& trick = deal.trick();
    out.KoiENaRed = deal.KoiENaRed().number();
    out.KoiPuskaParvi = trick.complete() ? out.KoiENaRed : trick.KoiPuskaParvi.number();
    out.strelka = deal.playStarted() ? out.KoiENaRed : 0;
    for (int index = 0; index < std::ssize(trick.cards); ++index) {
        const int code = cardCode(trick.cards[index], deal.trumps());
        out.Ppuska.at(trick.seatAt(index).number() - 1) = code;
        if (index < kPlayers - 1) out.trickOrder.at(index) = code;
    }
}

std::optional<Auction> readAuction(const DealSnapshot& in) {
    const auto caller = seatFrom(in.KoiObiaviava == 0 ? kOwnSeat.number() : in.KoiObiaviava);
    if (!caller || in.AnonBr > kLongestAuction) return std::nullopt;
    // There cannot be more passes than calls. A negative AnonBr fails here too, as no BrPas is
    // both at least 0 and at most a negative number.
    if (in.BrPas < 0 || in.BrPas > std::min(kPlayers, in.AnonBr)) return std::nullopt;
    AuctionState state{*caller, in.AnonBr, in.BrPas, {}, {}, {}};
    if (in.level == 0 && in.Naddavane == 0) return Auction(state);

    const auto bid = Bid::checked(in.level, in.Naddavane);
    const auto dummy = seatFrom(in.Mor);
    state.kojkazal = seatFrom(in.kojkazal);
    state.WhoSaysKontra = seatFrom(in.WhoSaysKontra);
    if (!bid || !dummy || !state.kojkazal) return std::nullopt;
    const Stake stake = in.Rekontra > 0 ? Stake::Redoubled : in.Kontra > 0 ? Stake::Doubled : Stake::Plain;
    // The snapshot names the dummy but the contract needs the declarer, hence the partner.
    state.contract = Contract{*bid, stake, partnerOf(*dummy)};
    return Auction(state);
}

std::optional<Trick> readTrick(const DealSnapshot& in, Trumps trumps) {
    // Once the trick is complete, the leader on record is already the next trick's.
    const auto led = std::ranges::find(in.Ppuska, in.trickOrder[0]) - in.Ppuska.begin();
    // The slot that holds the first card played tells the leader: a code found at index 2 means
    // that seat 3 led. A code found in no slot gives 5, which is no seat.
    const auto leader = seatFrom(in.trickOrder[0] == 0 ? in.KoiPuskaParvi : static_cast<int>(led) + 1);
    if (!leader) return std::nullopt;
    Trick trick{*leader, {}};
    const auto played = kPlayers - std::ranges::count(in.Ppuska, 0);
    for (int index = 0; index < played; ++index) {
        const auto card = cardFromCode(in.Ppuska.at(trick.seatAt(index).number() - 1), trumps);
        if (!card) return std::nullopt;
        trick.cards.push_back(*card);
    }
    return trick;
}

std::optional<Hands> readHands(const DealSnapshot& in, Trumps trumps) {
    Hands hands;
    for (int slot = 0; slot < kDeckSize; ++slot) {
        if (in.k.at(slot) == 0) continue;
        const auto card = cardFromCode(in.k.at(slot), trumps);
        if (!card) return std::nullopt;
        hands[Seat(slot / kHandSize + 1)].push_back(*card);
    }
    return hands;
}

/// Whether the seat has as many cards as the tricks leave it, all different and all from the hand it was dealt.
bool cardsAddUp(const DealProgress& deal, Seat seat) {
    Hand cards = deal.hands[seat];
    if (const auto played = deal.trick.cardOf(seat)) cards.push_back(*played);
    Hand dealt = deal.NachalniKarti[seat];
    std::ranges::sort(cards);
    std::ranges::sort(dealt);
    // The trick still on the table is already in hand1 once it is complete. With 5 tricks in hand1
    // and the fifth not yet cleared, 4 are gone, so a seat must show 9 cards: 8 in hand and 1 on
    // the table.
    const auto cleared = std::ssize(deal.hand1) - (deal.trick.complete() ? 1 : 0);
    return std::ssize(cards) == kHandSize - cleared && std::ranges::includes(dealt, cards);
}

bool readPlay(const DealSnapshot& in, Phase phase, DealProgress& deal) {
    if (!deal.auction.settled() || in.hand1.size() > kTricks) return false;
    if (phase >= Phase::PlayOver && in.hand1.size() != kTricks) return false;
    for (int side : in.hand1) {
        if (side != 1 && side != 2) return false;
        deal.hand1.push_back(side == 1 ? Side::Us : Side::Them);
    }
    const Trumps trumps = deal.auction.contract()->trumps();
    const auto trick = readTrick(in, trumps);
    // From ShowingDeal on, k repeats the dealt cards, so it says nothing of what is left. The
    // hands count as empty, and cardsAddUp holds that against the thirteen tricks.
    const auto hands = phase >= Phase::ShowingDeal ? Hands{} : readHands(in, trumps);
    if (!trick || !hands) return false;
    deal.playStarted = true;
    deal.trick = *trick;
    deal.hands = *hands;
    return std::ranges::all_of(allSeats(kPlayers), [&](Seat seat) { return cardsAddUp(deal, seat); });
}

}  // namespace

DealSnapshot snapshotOf(const Deal& deal, Phase Faza) {
    DealSnapshot out;
    out.Faza = static_cast<int>(Faza);
    out.KoiZapochva = deal.KoiZapochva().number();
    for (Side side : deal.hand1()) out.hand1.push_back(side == Side::Us ? 1 : 2);
    writeAuction(deal.auction().state(), out);
    writeTrick(deal, out);
    out.k = slotCodes(deal.hands(), kOwnSeat, deal.trumps());
    if (Faza >= Phase::OpeningLead) out.NachalniKarti = slotCodes(deal.NachalniKarti());
    // This has to follow writeTrick, which sets the turn, and the filling of NachalniKarti, which
    // is copied here.
    if (Faza >= Phase::ShowingDeal) {
        out.k = out.NachalniKarti;
        out.KoiENaRed = out.strelka = 0;
    }
    return out;
}

std::optional<Deal> dealFrom(const DealSnapshot& snapshot) {
    const auto phase = static_cast<Phase>(snapshot.Faza);
    if (phase < Phase::Dealing || phase > Phase::AwaitingDeal) return std::nullopt;
    // Before the opening lead no trumps enter the codes in k, so they can be read as a whole deck.
    const auto deck = deckFromCodes(phase >= Phase::OpeningLead ? snapshot.NachalniKarti : snapshot.k);
    const auto dealer = seatFrom(snapshot.KoiZapochva);
    const auto auction = readAuction(snapshot);
    if (!deck || !dealer || !auction) return std::nullopt;
    if (phase == Phase::AuctionClosed && !auction->settled()) return std::nullopt;

    DealProgress deal = Deal(*deck, *dealer).progress();
    deal.auction = *auction;
    // A passed-out board has no tricks to read, and its hands stay as they were dealt.
    const bool passedOut = phase >= Phase::PlayOver && auction->passedOut();
    if (phase >= Phase::OpeningLead && !passedOut && !readPlay(snapshot, phase, deal)) return std::nullopt;
    return Deal(std::move(deal));
}

}  // namespace velmora::bridge
