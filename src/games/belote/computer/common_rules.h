#pragma once

#include "games/belote/computer/situation.h"

// Rules of play that serve under more than one kind of contract.

namespace velmora::belote {

/// Leads the lowest card of a suit that the partner has asked for. Every request that is looked at is used up, and
/// one for the trump suit is never met.
Choice PuskIskanaKarta(const Situation& s);

/// The first master card in the hand.
Choice cashAnyMaster(const Situation& s);

/// The master card of the led suit, if the seat has another card of the suit beside it.
Choice guardedMaster(const Situation& s);

/// The lowest card of the suit that takes the trick as it stands.
Choice cheapestWinner(const Situation& s, Suit suit);

/// Follows suit as low as the rules allow.
Choice followCheaply(const Situation& s);

/// The low card, when the seat cannot follow.
Choice discardLow(const Situation& s);

/// When the seat cannot follow: points if the partner holds the trick, else the low card.
Choice discardByHolder(const Situation& s);

/// When the seat cannot follow its partner's lead: points if the led card is master, else the low card.
Choice discardByLead(const Situation& s);

/// A seat left with one suit, which nobody is going to lead to it, gives its best card to the partner.
Choice feedFromDeadSuit(const Situation& s);

/// The same in the seventh trick, with the last two cards.
Choice feedFromLastPair(const Situation& s);

}  // namespace velmora::belote
