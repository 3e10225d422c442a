#pragma once

#include <optional>

#include "games/rules/card.h"

namespace velmora::bridge {

/// The picture of a seat's hand that its calls have given. It is what the calls promise, not what the seat holds.
struct BidderModel {
    /// The points that the partner is to count on; 0 while nothing has been shown.
    int GestPoints = 0;
    /// The least length shown in each suit.
    PerSuit<int> MinBroi;
    /// The seat has asked for aces and has had no answer yet.
    bool AskingAsa = false;
    /// The step of its answer to an ace ask: 1 in clubs, 2 in diamonds, 3 in hearts; 0 for no answer.
    int BroiAsa = 0;
    /// The seat has signed off: its partner should pass.
    bool CloseAnons = false;

    bool operator==(const BidderModel&) const = default;
};

/// The kinds of opening or overcall, each told by the GestPoints that it leaves.
enum class Opening {
    Preempt = 8,
    OneClub = 12,
    /// Also a suit overcall at the two level.
    OneOfASuit = 13,
    OneNoTrump = 16,
    NoTrumpOvercall = 17,
    StrongTwo = 18,
    TwoNoTrump = 20,
    ThreeNoTrump = 25,
    SixNoTrump = 32,
};

/// For a seat that has made one call, and that one a first call of its side.
constexpr Opening openingOf(const BidderModel& opener) {
    return static_cast<Opening>(opener.GestPoints);
}

/// The one suit that such a seat has shown. Throws if its call named none.
constexpr Suit openedSuit(const BidderModel& opener) {
    std::optional<Suit> shown;
    for (Suit suit : kSuits) {
        if (opener.MinBroi[suit] > 0) shown = suit;
    }
    return shown.value();
}

}  // namespace velmora::bridge
