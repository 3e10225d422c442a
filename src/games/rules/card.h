#pragma once

#include <array>
#include <compare>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class Suit { Clubs = 1, Diamonds, Hearts, Spades };

enum class Rank { Two = 2, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };

inline constexpr std::array kSuits{Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};

constexpr int number(Suit suit) {
    return static_cast<int>(suit);
}

constexpr int number(Rank rank) {
    return static_cast<int>(rank);
}

/// A playing card, as it is printed. What it is worth, and its code on the wire, are each game's own business.
struct Card {
    Suit suit = Suit::Clubs;
    Rank rank = Rank::Two;

    /// The name of its picture in a card set: 102 is the two of clubs, 414 the ace of spades.
    constexpr int faceId() const { return number(suit) * 100 + number(rank); }

    constexpr auto operator<=>(const Card&) const = default;
};

/// One value for each suit.
template <class T>
struct PerSuit {
    std::array<T, 4> values{};

    constexpr T& operator[](Suit suit) { return values.at(number(suit) - 1); }
    constexpr const T& operator[](Suit suit) const { return values.at(number(suit) - 1); }

    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }

    constexpr bool operator==(const PerSuit&) const = default;
};

/// Rank and suit in two letters: "TC" is the ten of clubs, "AS" the ace of spades.
std::string toString(Card card);
std::optional<Card> parseCard(std::string_view text);

/// Cards written as "7C TC AS". Throws on anything else, so it is not for outside input.
std::vector<Card> parseCards(std::string_view text);

std::ostream& operator<<(std::ostream& out, Card card);

}  // namespace velmora
