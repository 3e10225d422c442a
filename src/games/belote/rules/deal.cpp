/*
 * Moves a deal from the bidding to the last trick by changing now_, while takings_, played_ and
 * takers_ gather what the scoring and the trick log need. Each step first tests the state and
 * returns without a change when it is not due. The seat to play is asked of the trick: playCard
 * fills it, Strelka judges it once it is full, and InitVziatka puts a new one, led by the taker,
 * in its place.
 */
#include "games/belote/rules/deal.h"

#include <algorithm>

#include "games/belote/rules/legal_cards.h"

namespace velmora::belote {

Deal::Deal(const Deck& deck, Seat KoiZapochva)
    : now_{.KoiZapochva = KoiZapochva, .auction = Auction(KoiZapochva), .trick = {KoiZapochva}} {
    for (Seat seat : allSeats(kPlayers)) {
        const auto first = deck.begin() + (seat.number() - 1) * kHandSize;
        now_.hands[seat].assign(first, first + kHandSize);
    }
}

void Deal::sortForBidding() {
    if (now_.playStarted) return;
    for (Hand& cards : now_.hands) SortCards(cards);
}

void Deal::startPlay() {
    if (now_.playStarted || !now_.auction.settled()) return;
    now_.playStarted = true;
    for (Seat seat : allSeats(kPlayers)) {
        // In no trumps undeclared_ stays empty, so a later claim finds nothing to declare.
        if (contract() != Contract::NoTrumps) undeclared_[seat] = CheckTerci(cardsOf(seat));
        SortCards(now_.hands[seat], contract());
    }
}

std::vector<int> Deal::legalPlaces() const {
    if (!awaitsCard()) return {};
    const Hand& cards = cardsOf(KoiENaRed());
    std::vector<int> places;
    // legalCards keeps the order of the hand, so the places ascend, as the binary search in
    // ProverkaCursor requires.
    for (Card card : legalCards(cards, now_.trick, contract())) places.push_back(PuskCard(card, cards).value());
    return places;
}

bool Deal::ProverkaCursor(Seat seat, int place) const {
    return seat == KoiENaRed() && std::ranges::binary_search(legalPlaces(), place);
}

std::optional<int> Deal::forcedPlace() const {
    const std::vector<int> places = legalPlaces();
    if (places.size() != 1) return std::nullopt;
    return places.front();
}

bool Deal::bringsBelote(int place) const {
    const auto card = cardToPlay(place);
    return card && CheckBelot(*card, cardsOf(KoiENaRed()), now_.trick, contract());
}

std::optional<PlayedCard> Deal::playCard(int place, Claims claims) {
    const auto card = cardToPlay(place);
    if (!card) return std::nullopt;

    // The seat is noted before the card joins the trick, because KoiENaRed is read from the trick.
    // The belote check comes early too, while the card is still in the hand.
    PlayedCard played{.seat = KoiENaRed(), .card = *card};
    if (claims.belote && bringsBelote(place)) {
        played.declared.belote = true;
        beloteShown_[played.seat] = true;
        ++takings_.belotes[played.seat];
    }
    if (now_.hand == 0) declareAnnouncements(played, claims);

    std::erase(now_.hands[played.seat], *card);
    now_.trick.cards.push_back(*card);
    played_.push_back(*card);
    return played;
}

std::optional<Seat> Deal::Strelka() {
    if (!now_.trick.complete() || now_.strelka) return std::nullopt;

    const Seat taker = now_.trick.holder(contract());
    now_.strelka = taker;
    // Counting comes before the points, so the eighth trick finds hand equal to kTricks and gets
    // the bonus.
    ++now_.hand;
    takers_.push_back(taker);
    takings_.kapo[sideOf(taker)] = false;
    takings_.cardPoints[sideOf(taker)] +=
        now_.trick.points(contract()) + (now_.hand == kTricks ? lastTrickPoints(contract()) : 0);
    return taker;
}

void Deal::InitVziatka() {
    if (!now_.strelka) return;
    now_.trick = {*now_.strelka};
    now_.strelka.reset();
    beloteShown_.fill(false);
}

std::vector<AnnouncementLabel> Deal::labelsShown(Seat seat) const {
    // A judged trick is counted in hand though it still lies on the table: hand 1 with strelka set
    // gives 0, so the labels stay.
    const int tricksGathered = now_.hand - (now_.strelka ? 1 : 0);
    if (tricksGathered > 0) return {};
    return labelsFor(takings_.declared[seat]);
}

std::optional<Card> Deal::cardToPlay(int place) const {
    const Hand& cards = cardsOf(KoiENaRed());
    if (!awaitsCard() || place < 1 || place > std::ssize(cards)) return std::nullopt;
    return cards[place - 1];
}

void Deal::declareAnnouncements(PlayedCard& played, const Claims& claims) {
    // Emptying undeclared_ here is what makes an announcement lost if it is not claimed with the
    // first card.
    const Announcements held = std::exchange(undeclared_[played.seat], {});
    Announcements& declared = takings_.declared[played.seat];
    for (int slot = 0; slot < kAnnouncementSlots; ++slot) {
        if (claims.terci[slot]) declared[slot] = held[slot];
        played.declared.terci[slot] = declared[slot].has_value();
    }
    played.labels = labelsFor(declared);
}

}  // namespace velmora::belote
