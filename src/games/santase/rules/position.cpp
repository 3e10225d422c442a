/*
 * Answers what the rules allow in a position, without changing it. Most answers build on whether a
 * card is awaited, who leads and whether the talon is still open. The helpers at the top serve
 * plausible(), which tests a position as a whole by counting cards and comparing the hands and the
 * talon with the phase; cardsInPlay() also gives player_cards() its count.
 */
#include "games/santase/rules/position.h"

#include "games/santase/rules/deck.h"
#include "games/santase/rules/trick.h"

namespace velmora::santase {
namespace {

/// The seat's cards, with the one that it has in the trick.
int cardsInPlay(const Position& position, Seat seat) {
    return static_cast<int>(position.hands[seat].size()) + (position.Ppuska(seat) ? 1 : 0);
}

bool everyCardIsSomewhere(const Position& position) {
    std::vector<Card> cards = position.talon;
    if (position.faceUp) cards.push_back(*position.faceUp);
    cards.insert(cards.end(), position.trick.begin(), position.trick.end());
    for (const Hand& hand : position.hands) cards.insert(cards.end(), hand.begin(), hand.end());
    // Sorting brings equal cards together, so that adjacent_find can see a duplicate.
    std::ranges::sort(cards);

    // A trick that has its taker but still lies on the table is counted in hand, while its cards
    // are among those collected. With hand at 3 and strelka set, two tricks are gathered, so 20
    // cards must be found.
    const int gathered = position.hand - (position.strelka ? 1 : 0);
    return gathered >= 0 && std::ssize(cards) + kPlayers * gathered == kDeckSize &&
           std::ranges::adjacent_find(cards) == cards.end();
}

bool handsFit(const Position& position) {
    const int size = cardsInPlay(position, kOwnSeat);
    const auto sorted = [&](const Hand& hand) {
        return std::ranges::is_sorted(hand, {}, [&](Card card) { return ReturnSortCards(card, position.Naddavane); });
    };
    // Counting the card in the trick makes both sizes equal at any point of a trick. While the
    // talon is open that size is six, as the draws refill the hands.
    return size == cardsInPlay(position, kOtherSeat) && std::ranges::all_of(position.hands, sorted) &&
           (position.Faza == Phase::TalonOpen ? size == kHandSize : size <= kHandSize);
}

bool talonFits(const Position& position) {
    // Closed with no closing seat means used up, so the face-up card must have been drawn too.
    if (position.Faza == Phase::TalonClosed && !position.close) return position.talon.empty() && !position.faceUp;
    if (position.Faza == Phase::TalonOpen && position.close) return false;
    return position.faceUp && position.faceUp->suit == position.Naddavane;
}

}  // namespace

std::optional<Card> Position::Ppuska(Seat seat) const {
    const std::size_t index = seat == KoiPuskaParvi ? 0 : 1;
    return index < trick.size() ? std::optional(trick[index]) : std::nullopt;
}

int Position::player_cards() const {
    if (Faza != Phase::TalonClosed) return kHandSize;
    // With two cards in hand and one on the table the count is 3 until the trick has a taker, then
    // 2. After the last trick it is 0, which ends the deal.
    return cardsInPlay(*this, KoiPuskaParvi) - (strelka ? 1 : 0);
}

bool Position::finished() const {
    return std::ranges::max(m_rez) >= kWinningPoints || player_cards() == 0;
}

std::vector<int> Position::legalPlaces() const {
    if (!awaitsCard()) return {};
    const Hand& cards = hands[KoiENaRed()];
    // A lead is free in either phase; only an answer after the talon is closed is bound.
    const bool strict = Faza == Phase::TalonClosed && !trick.empty();

    std::vector<int> places;
    for (const Card card : strict ? strictAnswers(cards, trick.front(), Naddavane) : cards) {
        places.push_back(PuskCard(cards, card));
    }
    return places;
}

bool Position::ProverkaCursor(Seat seat, int place) const {
    return seat == KoiENaRed() && std::ranges::count(legalPlaces(), place) > 0;
}

std::optional<int> Position::forcedPlace() const {
    if (Faza != Phase::TalonClosed || !awaitsCard()) return std::nullopt;
    const Hand& cards = hands[KoiENaRed()];
    if (cards.size() == 1) return 1;
    // One card of the suit led must be played whether or not it is higher, so no strength is
    // compared.
    if (trick.empty() || GetBrojKarti(cards, trick.front().suit) != 1) return std::nullopt;
    return PuskCard(cards, CheckNGCard(cards, trick.front().suit).value());
}

std::optional<Marriage> Position::Check2040(Card card) const {
    const auto spouse = spouseOf(card);
    // The card must be a lead, not in the first trick, with its partner still in the leader's
    // hand.
    if (!trick.empty() || hand == 0 || !spouse || !holds(hands[KoiPuskaParvi], *spouse)) return std::nullopt;
    return card.suit == Naddavane ? Marriage::Forty : Marriage::Twenty;
}

bool Position::mayTouchTalon(Seat seat) const {
    // The leader must act before leading, so a card on the table rules it out.
    return talonInReach() && seat == KoiPuskaParvi && trick.empty() && !finished();
}

bool Position::plausible() const {
    // Two cards without a taker are allowed too: that is the moment between the answer and
    // Strelka().
    const bool trickFits = strelka ? trick.size() == kPlayers : trick.size() <= kPlayers;
    return Faza != Phase::Dealing && trickFits && everyCardIsSomewhere(*this) && handsFit(*this) && talonFits(*this);
}

}  // namespace velmora::santase
