#pragma once

#include <optional>
#include <span>

#include "games/okey/rules/rack.h"

namespace velmora::okey {

/// How a deal ended, with the numbers of the wire.
enum class FinishWay {
    /// The deal was over before this client came.
    Unknown = 0,
    SetsAndRuns,
    Pairs,
    OneColour,
    StacksExhausted,
};

/// The way with that number, if a player can finish by it.
constexpr std::optional<FinishWay> declarableWay(int number) {
    if (number < 1 || number > static_cast<int>(FinishWay::OneColour)) return std::nullopt;
    return static_cast<FinishWay>(number);
}

/// The way in which a rack of fifteen tiles, as it is laid out, is finished once the closing tile is taken off it.
std::optional<FinishWay> Finnished(const Rack& rack, Slot closing, Tile indicator);

/// Whether a row, read from the left, splits wholly into sets and runs. What begins like a set is read only as a set,
/// and a wild before a 1 begins no run, so a few sound hands have to be laid out another way round.
bool Group(std::span<const std::optional<Value>> row);

}  // namespace velmora::okey
