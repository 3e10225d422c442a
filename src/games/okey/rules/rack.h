#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "games/okey/rules/value.h"

namespace velmora::okey {

inline constexpr int kColumns = 17;
/// What a seat holds between its turns.
inline constexpr int kHandSize = 14;

enum class Row { Upper, Lower };

/// A place on a rack. Columns count from 0.
struct Slot {
    Row row = Row::Upper;
    int column = 0;

    /// The slot with that code, if there is one.
    static constexpr std::optional<Slot> fromCode(int code) {
        if (code < 0 || code >= 200 || code % 100 >= kColumns) return std::nullopt;
        return Slot{static_cast<Row>(code / 100), code % 100};
    }

    constexpr int code() const { return static_cast<int>(row) * 100 + column; }

    constexpr bool operator==(const Slot&) const = default;
};

constexpr Slot upper(int column) {
    return {Row::Upper, column};
}

constexpr Slot lower(int column) {
    return {Row::Lower, column};
}

/// Every slot: the upper row from the left, then the lower.
inline constexpr auto kSlotsByRow = [] {
    std::array<Slot, 2 * kColumns> all;
    for (int i = 0; i < 2 * kColumns; ++i) all[i] = {static_cast<Row>(i / kColumns), i % kColumns};
    return all;
}();

/// Every slot: column by column, the upper one first.
inline constexpr auto kSlotsByColumn = [] {
    std::array<Slot, 2 * kColumns> all;
    for (int i = 0; i < 2 * kColumns; ++i) all[i] = {static_cast<Row>(i % 2), i / 2};
    return all;
}();

inline constexpr std::span<const Slot> kUpperRow = std::span(kSlotsByRow).first(kColumns);
inline constexpr std::span<const Slot> kLowerRow = std::span(kSlotsByRow).last(kColumns);

/// Two rows of slots, each empty or holding a T.
template <class T>
class RackOf {
public:
    std::optional<T>& operator[](Slot slot) { return rows_.at(static_cast<int>(slot.row)).at(slot.column); }
    const std::optional<T>& operator[](Slot slot) const { return rows_.at(static_cast<int>(slot.row)).at(slot.column); }

    std::span<const std::optional<T>> row(Row row) const { return rows_.at(static_cast<int>(row)); }

    int count() const {
        return static_cast<int>(std::ranges::count_if(kSlotsByRow, [&](Slot slot) { return holds(slot); }));
    }

    bool holds(Slot slot) const { return (*this)[slot].has_value(); }

    /// The first of those slots whose content passes the test.
    template <class Test>
    std::optional<Slot> findIf(std::span<const Slot> order, Test test) const {
        for (Slot slot : order) {
            if (holds(slot) && test(*(*this)[slot])) return slot;
        }
        return std::nullopt;
    }

    std::optional<Slot> find(std::span<const Slot> order, T wanted) const {
        return findIf(order, [&](T held) { return held == wanted; });
    }

    std::optional<Slot> firstOccupied(std::span<const Slot> order) const {
        return findIf(order, [](T) { return true; });
    }

    std::optional<Slot> firstEmpty(std::span<const Slot> order) const {
        for (Slot slot : order) {
            if (!holds(slot)) return slot;
        }
        return std::nullopt;
    }

    /// Empties an occupied slot.
    T take(Slot slot) {
        const T taken = (*this)[slot].value();
        (*this)[slot].reset();
        return taken;
    }

    bool operator==(const RackOf&) const = default;

private:
    std::array<std::array<std::optional<T>, kColumns>, 2> rows_{};
};

using Rack = RackOf<Tile>;
using ValueRack = RackOf<Value>;

/// The rack as its tiles count in this deal.
inline ValueRack valuesOf(const Rack& rack, Tile indicator) {
    ValueRack values;
    for (Slot slot : kSlotsByRow) {
        if (rack[slot]) values[slot] = valueOf(*rack[slot], indicator);
    }
    return values;
}

}  // namespace velmora::okey
