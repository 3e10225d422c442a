#include "games/santase/computer/situation.h"

#include "games/santase/rules/trick.h"

namespace velmora::santase {
namespace {

/// The card to throw away: the weakest plain one below an ace. The suits are tried from the spades down for one rank,
/// and from the clubs up for the next.
std::optional<Card> CheckNMCard2(const Hand& hand, Suit trumps) {
    std::array suits = kSuits;
    for (const Rank rank : {Rank::Nine, Rank::Jack, Rank::Queen, Rank::King, Rank::Ten}) {
        std::ranges::reverse(suits);
        for (const Suit suit : suits) {
            if (suit != trumps && holds(hand, {suit, rank})) return Card{suit, rank};
        }
    }
    return std::nullopt;
}

/// The queen of the hand's forty, or else of its first twenty.
std::optional<Card> Check2040b(const Hand& hand, Suit trumps) {
    for (const Suit suit : {trumps, Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
        if (holds(hand, {suit, Rank::Queen}) && holds(hand, {suit, Rank::King})) return Card{suit, Rank::Queen};
    }
    return std::nullopt;
}

}  // namespace

Situation::Situation(const Position& position)
    : position(position),
      seat(position.KoiENaRed()),
      own(position.hands[seat]),
      other(position.hands[opponentOf(seat)]),
      trumps(position.Naddavane),
      ngkoz(CheckNGCard(own, trumps)),
      nmkoz(CheckNMCard(own, trumps)),
      nmc(CheckNMCard2(own, trumps)),
      ck2040(position.hand > 0 ? Check2040b(own, trumps) : std::nullopt) {}

std::optional<Card> Situation::winnerInSuit() const {
    const auto highest = CheckNGCard(own, lead().suit);
    return highest && beats(*highest, lead(), trumps) ? highest : std::nullopt;
}

bool Situation::CheckVlastnaKarta(std::optional<Card> card) const {
    if (!card) return true;
    const auto higher = [&](Card rival) { return rival.suit == card->suit && strength(rival) > strength(*card); };
    if (std::ranges::any_of(other, higher)) return false;
    return position.Faza != Phase::TalonOpen || std::ranges::none_of(position.talon, higher);
}

int Situation::marriageBonus() const {
    if (!ck2040) return 0;
    return static_cast<int>(ck2040->suit == trumps ? Marriage::Forty : Marriage::Twenty);
}

}  // namespace velmora::santase
