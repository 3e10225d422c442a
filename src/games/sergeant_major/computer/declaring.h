#pragma once

#include "games/sergeant_major/rules/cards.h"
#include "games/sergeant_major/rules/declaration.h"

namespace velmora::sergeant_major {

/// What each declaration is worth to a seat with these cards and this result in the deal before.
PerDeclaration<int> declarationValues(const Hand& hand, const UsedDeclarations& used, int lastResult);

/// The computer's declaration: the one worth most, and of equals the later.
Declaration Anonsi1(const Hand& hand, const UsedDeclarations& used, int lastResult);

}  // namespace velmora::sergeant_major
