#pragma once

#include <vector>

#include "core/language_table.h"
#include "games/api/table_state.h"
#include "games/rules/partnerships.h"

namespace velmora {

/// "Ann and Cy".
QString partnershipName(const LanguageTable& lng, const TableState& seats, partnerships::Side side);

/// A match for the user's history: "Ann and Cy against Bob and Dee scoring : 152 - 97".
QString partnershipSummary(const LanguageTable& lng, const TableState& seats, const std::vector<int>& scores);

}  // namespace velmora
