#pragma once

#include <array>
#include <optional>

#include "games/sergeant_major/rules/card_draw.h"

namespace velmora::sergeant_major {

/// The user's draw requests while he is choosing them: one row for each card. Rows count from 0. A choice can be
/// changed but not taken back.
class DrawForm {
public:
    static constexpr int kRows = 13;

    struct Row {
        std::optional<Suit> suit;
        std::optional<Seat> victim;

        bool operator==(const Row&) const = default;
    };

    DrawForm(const Hand& hand, const DrawTerms& terms) : held_(suitLengths(hand)), terms_(terms) {}

    const Row& row(int index) const { return rows_.at(index); }

    bool offers(int index, Suit suit) const;
    bool offers(int index, Seat victim) const;

    /// Makes a choice that is on offer, and completes its row with the first suit or victim that is.
    void choose(int index, Suit suit);
    void choose(int index, Seat victim);

    /// The seat's last result plus the rows that name it: 0 once a victim has given all that it owes.
    int balance(Seat seat) const;

    DrawRequests requests() const;

private:
    bool inUse(int index) const { return index >= 0 && index < kRows && index < terms_.LastResult[kOwnSeat]; }

    PerSuit<int> held_;
    DrawTerms terms_;
    std::array<Row, kRows> rows_{};
};

}  // namespace velmora::sergeant_major
