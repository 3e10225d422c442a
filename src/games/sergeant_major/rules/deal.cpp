/*
 * Walks a deal through its stages in one progress record, with the draw requests, voids, seen
 * cards and exchange snapshots kept beside it. A declaration leads to the draw, or to a dead end
 * on a pass; the draw changes the hands and opens the exchange, and startPlay closes that. In
 * play, playCard fills the trick, Strelka scores it and InitVziatka clears it; no further card is
 * accepted until both have run.
 */
#include "games/sergeant_major/rules/deal.h"

#include <algorithm>
#include <utility>

#include "games/sergeant_major/rules/slots.h"

namespace velmora::sergeant_major {

Deal::Deal(const Deck& deck, Seat KoiZapochva, const Results& LastResult)
    : now_{.KoiZapochva = KoiZapochva, .LastResult = LastResult, .trick = {KoiZapochva}} {
    for (Seat seat : allSeats(kPlayers)) {
        // Slots count from 1 and the pack from 0, hence the subtraction.
        const auto cards = std::span(deck).subspan(handSlot(seat, 0) - 1, kHandSize);
        now_.hands[seat].assign(cards.begin(), cards.end());
        // Starting at minus the target lets each trick add one, so 0 means the target is just met.
        now_.m_rez[seat] = -limithand(KoiZapochva)[seat];
    }
    std::ranges::copy(std::span(deck).last(kTalonSize), now_.talon.begin());
}

Deal::Deal(DealProgress progress) : now_(std::move(progress)) {
    // The snapshots are taken from the hands as they stand now, so swaps made before joining do
    // not show as net swaps.
    if (stage() == Stage::Exchange) openExchange();
}

std::optional<Card> Deal::k(int slot) const {
    if (slot < 1 || slot > kDeckSize) return std::nullopt;
    if (slot >= talonSlot(0)) return now_.talon.at(slot - talonSlot(0));
    const Seat seat((slot - 1) / kHandSize + 1);
    const int index = slot - handSlot(seat, 0);
    // Played cards close up the hand, so it is the seat's last slots that turn empty.
    return index < std::ssize(cardsOf(seat)) ? std::optional(cardsOf(seat)[index]) : std::nullopt;
}

void Deal::sortDealt() {
    if (stage() != Stage::Declaration) return;
    for (Hand& cards : now_.hands) SortCards(cards);
}

bool Deal::declare(Declaration declaration) {
    if (stage() != Stage::Declaration) return false;
    now_.Naddavane = declaration;
    now_.stage = declaration == Declaration::Pass ? Stage::Passed : Stage::Draw;
    // Zero results leave no surplus or deficit for a draw to settle.
    if (declaration == Declaration::NoTrump) now_.LastResult = {};
    return true;
}

void Deal::sortForTrumps() {
    if (now_.Naddavane == Declaration::Pass) return;
    now_.coding = trumps();
    for (Hand& cards : now_.hands) SortCards(cards, trumps());
    SortCards(now_.talon, trumps());
}

std::optional<DrawTerms> Deal::drawTerms() const {
    if (!trumps()) return std::nullopt;
    return DrawTerms{KoiZapochva(), *trumps(), now_.LastResult};
}

void Deal::request(Seat taker, Suit suit, Seat victim, int count) {
    // Another client may already have drawn by the closed requests.
    if (!GCPL_[taker]) asked_[taker][suit][victim] = count;
}

void Deal::request(Seat taker, const DrawRequests& requests) {
    if (!GCPL_[taker]) asked_[taker] = requests;
    closeRequests(taker);
}

bool Deal::requestsComplete() const {
    // Seats that may not draw never hold this up; at no trump it is true at once.
    return std::ranges::all_of(allSeats(kPlayers), [&](Seat seat) { return !isTaker(seat) || GCPL_[seat]; });
}

PerPlayer<DrawRequests> Deal::ChCards() const {
    PerPlayer<DrawRequests> granted;
    const auto terms = drawTerms();
    if (!terms || stage() != Stage::Draw) return granted;
    for (Seat seat : allSeats(kPlayers)) granted[seat] = grantedRequests(asked_[seat], seat, cardsOf(seat), *terms);
    return granted;
}

void Deal::StartChangeCards() {
    if (stage() != Stage::Draw) return;
    // The requests are granted in full against the hands before the first draw. The stage must
    // still be Draw here, or ChCards would grant nothing.
    SureCards_ = makeDraws(now_.hands, ChCards(), KoiZapochva());
    openExchange();
}

void Deal::openExchange() {
    now_.stage = Stage::Exchange;
    // These copies are the base for both smiana_talon and publicProgress, so they must be taken
    // before the first swap.
    handBeforeExchange_ = cardsOf(KoiZapochva());
    talonBeforeExchange_ = now_.talon;
}

bool Deal::swapWithTalon(Swap swap) {
    return stage() == Stage::Exchange && applySwap(now_.hands[KoiZapochva()], now_.talon, swap);
}

std::vector<Swap> Deal::smiana_talon() const {
    // An empty hand copy means that the exchange has not opened, and the talon copy holds nothing
    // to compare with.
    if (handBeforeExchange_.empty()) return {};
    return netSwaps(talonBeforeExchange_, now_.talon);
}

DealProgress Deal::publicProgress() const {
    DealProgress shown = now_;
    if (stage() == Stage::Exchange) {
        shown.hands[KoiZapochva()] = handBeforeExchange_;
        shown.talon = talonBeforeExchange_;
    }
    return shown;
}

void Deal::startPlay() {
    if (stage() != Stage::Exchange) return;
    now_.stage = Stage::Play;
    sortForTrumps();
}

std::vector<Card> Deal::legalCards() const {
    if (!awaitsCard()) return {};
    return full_pack::legalCards(cardsOf(KoiENaRed()), now_.trick.cards);
}

std::optional<Card> Deal::forcedCard() const {
    const std::vector<Card> cards = legalCards();
    return cards.size() == 1 ? std::optional(cards.front()) : std::nullopt;
}

std::optional<int> Deal::playCard(Card card) {
    Hand& cards = now_.hands[KoiENaRed()];
    const auto held = std::ranges::find(cards, card);
    if (!awaitsCard() || held == cards.end()) return std::nullopt;
    // The slot is worked out before the card leaves the hand and joins the trick, since either
    // step would change the answer.
    const int slot = handSlot(KoiENaRed(), static_cast<int>(held - cards.begin()));
    cards.erase(held);
    now_.trick.cards.push_back(card);
    return slot;
}

std::optional<Seat> Deal::Strelka() {
    // The stored taker keeps a second call from counting the same trick twice.
    if (!now_.trick.complete() || now_.strelka) return std::nullopt;
    now_.strelka = now_.trick.holder(trumps());
    ++now_.hand;
    ++now_.m_rez[*now_.strelka];
    return now_.strelka;
}

void Deal::InitVziatka() {
    if (!now_.strelka) return;
    const Suit led = now_.trick.cards.front().suit;
    for (Seat seat : allSeats(kPlayers)) {
        // A void is noted only here, so a card still on the table does not yet count as a sign of
        // one.
        if (now_.trick.cardOf(seat).value().suit != led) NiamaBoia_[seat][led] = true;
    }
    // This needs the trick's cards, so it must come before the trick is replaced.
    std::erase_if(SureCards_, [&](const SureCard& known) { return holds(now_.trick.cards, known.card); });
    now_.trick = {*now_.strelka};
    now_.strelka.reset();
}

}  // namespace velmora::sergeant_major
