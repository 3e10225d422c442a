#pragma once

#include <optional>
#include <variant>

#include "games/okey/rules/finishing.h"

namespace velmora::okey {

inline constexpr int kStacks = 10;

/// Where a tile is drawn from: one of the stacks, counted from 0, or the discard pile of the seat before.
class DrawSource {
public:
    static constexpr DrawSource stack(int index) { return DrawSource(index); }
    static constexpr DrawSource pile() { return DrawSource(kStacks); }

    /// The source with that code, if there is one.
    static constexpr std::optional<DrawSource> fromCode(int code) {
        if (code < 0 || code > kStacks) return std::nullopt;
        return DrawSource(code);
    }

    /// A stack's index, or 10 for the pile.
    constexpr int code() const { return code_; }
    constexpr bool isPile() const { return code_ == kStacks; }

    constexpr bool operator==(const DrawSource&) const = default;

private:
    constexpr explicit DrawSource(int code) : code_(code) {}

    int code_;
};

/// Showing the indicator's twin.
struct Show {
    Slot twin;
    bool operator==(const Show&) const = default;
};

struct Draw {
    DrawSource source;
    Slot to;
    bool operator==(const Draw&) const = default;
};

struct RackMove {
    Slot from;
    Slot to;
    bool operator==(const RackMove&) const = default;
};

struct Discard {
    Slot from;
    bool operator==(const Discard&) const = default;
};

struct Finish {
    Slot closing;
    FinishWay way;
    bool operator==(const Finish&) const = default;
};

/// Anything that a seat does and the other clients are told.
using Move = std::variant<Show, Draw, RackMove, Discard, Finish>;

}  // namespace velmora::okey
