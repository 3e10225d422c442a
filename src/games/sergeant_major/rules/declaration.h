#pragma once

#include <array>
#include <optional>

#include "games/rules/full_pack.h"

namespace velmora::sergeant_major {

using full_pack::Trumps;

/// What the declarer says. The values are those of the wire.
enum class Declaration { Pass, Clubs, Diamonds, Hearts, Spades, NoTrump };

/// The declarations that lead to play. A seat makes each of them once in a match.
inline constexpr std::array kContracts{Declaration::Clubs, Declaration::Diamonds, Declaration::Hearts,
                                       Declaration::Spades, Declaration::NoTrump};

constexpr int code(Declaration declaration) {
    return static_cast<int>(declaration);
}

constexpr std::optional<Declaration> declarationFromCode(int number) {
    if (number < 0 || number > code(Declaration::NoTrump)) return std::nullopt;
    return static_cast<Declaration>(number);
}

constexpr Declaration declarationOf(Suit trumps) {
    return static_cast<Declaration>(number(trumps));
}

constexpr Trumps trumpsOf(Declaration declaration) {
    if (declaration == Declaration::Pass || declaration == Declaration::NoTrump) return std::nullopt;
    return static_cast<Suit>(code(declaration));
}

/// The sound id of the spoken declaration, in the male voice.
constexpr int voiceOf(Declaration declaration) {
    return code(declaration) + 2;
}

/// One value for the pass and for each of the contracts.
template <class T>
struct PerDeclaration {
    std::array<T, 6> values{};

    constexpr T& operator[](Declaration declaration) { return values.at(code(declaration)); }
    constexpr const T& operator[](Declaration declaration) const { return values.at(code(declaration)); }

    constexpr bool operator==(const PerDeclaration&) const = default;
};

/// What one seat has said in this match, and so may not say again.
using UsedDeclarations = PerDeclaration<bool>;

/// What is declared for a player whose time has run out: his first open contract, never the pass.
constexpr std::optional<Declaration> AutoObiava(const UsedDeclarations& used) {
    for (Declaration contract : kContracts) {
        if (!used[contract]) return contract;
    }
    return std::nullopt;
}

}  // namespace velmora::sergeant_major
