/*
 * Packs what a rubber row stands for into one number and unpacks it, refusing numbers that do not
 * fit the form.
 */
#include "games/bridge/rules/rubber_line.h"

namespace velmora::bridge::rubber_line {
namespace {

constexpr int kUndertricks = 1000;

std::optional<Stake> stakeFrom(int digit) {
    if (digit < 0 || digit > static_cast<int>(Stake::Redoubled)) return std::nullopt;
    return static_cast<Stake>(digit);
}

}  // namespace

int MadeContract::code() const {
    return 100 * static_cast<int>(stake) + bid.nameCode();
}

std::optional<MadeContract> MadeContract::fromCode(int code) {
    const auto bid = Bid::checked(code % 10, code / 10 % 10);
    const auto stake = stakeFrom(code / 100);
    if (!bid || !stake) return std::nullopt;
    return MadeContract{*bid, *stake};
}

int OddTricks::code() const {
    // Two down, doubled and vulnerable, is 1000 + 200 + 10 + 2 = 1212. Twelve down, undoubled and
    // vulnerable, is 1000 + 110 + 12 + 10 = 1132, where the odd tens digit still means vulnerable.
    const int marks = 100 * (static_cast<int>(stake) + 1) + (vulnerable ? 10 : 0);
    if (surplus > 0) return marks + surplus;
    // Ten or more undertricks put 2 into the tens digit, so that it still tells the vulnerability.
    return kUndertricks + marks - surplus + (surplus <= -10 ? 10 : 0);
}

std::optional<OddTricks> OddTricks::fromCode(int code) {
    const auto stake = stakeFrom(code % kUndertricks / 100 - 1);
    if (!stake) return std::nullopt;
    const int tens = code / 10 % 10;
    const int count = code % 10 + (tens >= 2 ? 10 : 0);
    const OddTricks tricks{code > kUndertricks ? -count : count, *stake, tens % 2 == 1};
    // Encoding again catches what the digits alone let through: 145 reads as 15 overtricks, whose
    // code is 115, so it is refused.
    return count > 0 && tricks.code() == code ? std::optional(tricks) : std::nullopt;
}

}  // namespace velmora::bridge::rubber_line
