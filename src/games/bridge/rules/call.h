#pragma once

#include <array>
#include <compare>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/seat.h"
#include "games/rules/card.h"

namespace velmora::bridge {

enum class Denomination { Clubs = 1, Diamonds, Hearts, Spades, NoTrump };

inline constexpr std::array kDenominations{Denomination::Clubs, Denomination::Diamonds, Denomination::Hearts,
                                           Denomination::Spades, Denomination::NoTrump};
inline constexpr int kHighestLevel = 7;

using velmora::number;
constexpr int number(Denomination denomination) {
    return static_cast<int>(denomination);
}

constexpr Denomination denominationOf(Suit suit) {
    return static_cast<Denomination>(number(suit));
}

/// None for no trump.
constexpr std::optional<Suit> suitOf(Denomination denomination) {
    if (denomination == Denomination::NoTrump) return std::nullopt;
    return static_cast<Suit>(number(denomination));
}

constexpr bool isMinor(Denomination denomination) {
    return denomination <= Denomination::Diamonds;
}

/// Bids compare as they rank in the auction.
struct Bid {
    int level = 1;
    Denomination denomination = Denomination::Clubs;

    /// For numbers from outside.
    static constexpr std::optional<Bid> checked(int level, int denomination) {
        if (level < 1 || level > kHighestLevel) return std::nullopt;
        if (denomination < 1 || denomination > number(Denomination::NoTrump)) return std::nullopt;
        return Bid{level, static_cast<Denomination>(denomination)};
    }

    /// The call code, 11 for one club to 75 for seven no trump.
    constexpr int code() const { return level * 10 + number(denomination); }
    /// The same digits the other way round, by which a bid's name, its voice and its line on the sheet go.
    constexpr int nameCode() const { return number(denomination) * 10 + level; }

    constexpr auto operator<=>(const Bid&) const = default;
};

/// A bid, a pass, a double or a redouble.
class Call {
public:
    enum class Kind { Pass, Bid, Double, Redouble };

    constexpr Call() = default;
    constexpr Call(Bid bid) : kind_(Kind::Bid), bid_(bid) {}

    static constexpr Call pass() { return {}; }
    static constexpr Call doubling() { return Call(Kind::Double); }
    static constexpr Call redoubling() { return Call(Kind::Redouble); }

    constexpr Kind kind() const { return kind_; }
    constexpr std::optional<Bid> bid() const { return kind_ == Kind::Bid ? std::optional(bid_) : std::nullopt; }

    constexpr bool operator==(const Call&) const = default;

private:
    constexpr explicit Call(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Pass;
    Bid bid_;
};

inline constexpr Call kPass = Call::pass();
inline constexpr Call kDouble = Call::doubling();
inline constexpr Call kRedouble = Call::redoubling();

/// A call, and who made it.
struct AuctionEntry {
    Seat seat;
    Call call;

    /// As it is sent: seat x 1000, plus the call code of a bid, 100 for a double or 200 for a redouble.
    int code() const;

    bool operator==(const AuctionEntry&) const = default;
};

/// The call of a received entry, whose seat is the sender's own numbering and so ignored. Nonsense is a pass.
Call callFromEntry(int code);

/// The number of the call's sound in the first voice set.
int voiceOf(Call call);

/// "1C", "3NT", "P", "X", "XX".
std::string toString(Call call);
std::ostream& operator<<(std::ostream& out, Call call);

/// Calls written as "1C X 1NT P". Throws on anything else, so it is not for outside input.
std::vector<Call> parseCalls(std::string_view text);

}  // namespace velmora::bridge
