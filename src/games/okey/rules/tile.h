#pragma once

#include <array>
#include <compare>
#include <optional>

namespace velmora::okey {

enum class Colour { Black = 1, Blue, Green, Red };

inline constexpr std::array kColours{Colour::Black, Colour::Blue, Colour::Green, Colour::Red};
inline constexpr int kHighestNumber = 13;
/// The set has every tile twice.
inline constexpr int kCopies = 2;

/// A tile as it is printed, and whether its holder has turned it face down. What it counts as is a Value.
class Tile {
public:
    constexpr Tile(Colour colour, int number) : face_(static_cast<int>(colour) * 100 + number) {}

    static constexpr Tile falseJoker() { return Tile(kFalseJoker, false); }

    /// The tile with that code, if there is one.
    static constexpr std::optional<Tile> fromCode(int code) {
        const bool faceDown = code > kFaceDownMark;
        const int face = faceDown ? code - kFaceDownMark : code;
        const bool numbered = face > 100 && face < kFalseJoker && face % 100 >= 1 && face % 100 <= kHighestNumber;
        if (!numbered && face != kFalseJoker) return std::nullopt;
        return Tile(face, faceDown);
    }

    /// Colour * 100 + number, or 500 for a false joker; 1000 more when face down.
    constexpr int code() const { return face_ + (faceDown_ ? kFaceDownMark : 0); }

    constexpr bool isFalseJoker() const { return face_ == kFalseJoker; }
    /// A false joker has neither colour nor number.
    constexpr Colour colour() const { return static_cast<Colour>(face_ / 100); }
    constexpr int number() const { return face_ % 100; }

    constexpr bool isFaceDown() const { return faceDown_; }
    constexpr Tile faceUp() const { return Tile(face_, false); }
    constexpr Tile faceDown() const { return Tile(face_, true); }

    constexpr auto operator<=>(const Tile&) const = default;

private:
    static constexpr int kFalseJoker = 500;
    static constexpr int kFaceDownMark = 1000;

    constexpr Tile(int face, bool faceDown) : face_(face), faceDown_(faceDown) {}

    int face_;
    bool faceDown_ = false;
};

/// The wild tile of a deal: the next number of the indicator's colour.
constexpr Tile okeyFor(Tile indicator) {
    return {indicator.colour(), indicator.number() % kHighestNumber + 1};
}

}  // namespace velmora::okey
