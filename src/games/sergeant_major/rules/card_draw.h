#pragma once

#include <vector>

#include "games/sergeant_major/rules/cards.h"

/// In a trump deal the seats that beat their last target, the takers, draw cards from those that fell short of it,
/// the victims.
namespace velmora::sergeant_major {

/// How many cards one taker draws, by suit and victim.
using DrawRequests = PerSuit<PerPlayer<int>>;

/// What the draw of one deal depends on.
struct DrawTerms {
    Seat declarer;
    Suit trumps = Suit::Clubs;
    /// The results of the deal before.
    Results LastResult;
};

/// A card that the draw has shown to be in a seat's hand.
struct SureCard {
    Card card;
    Seat holder;

    bool operator==(const SureCard&) const = default;
};

/// The requests without whatever the rules do not grant: trumps, and more cards than the taker's surplus, than a
/// victim's deficit or than the taker holds of the suit. The cut does not depend on how a client numbers the seats.
DrawRequests grantedRequests(const DrawRequests& asked, Seat taker, const Hand& hand, const DrawTerms& terms);

/// One draw: the taker's lowest card of the suit and the victim's highest trade slots, if the victim's is the higher.
/// Answers the two cards at their new holders, the taker first; none if nothing changed hands.
std::vector<SureCard> ChangeCards(Hands& hands, Seat taker, Seat victim, Suit suit);

/// Makes every draw, and answers the cards that were seen to change hands. A card that moves twice is listed twice.
std::vector<SureCard> makeDraws(Hands& hands, const PerPlayer<DrawRequests>& requests, Seat declarer);

}  // namespace velmora::sergeant_major
