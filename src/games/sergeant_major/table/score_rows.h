#pragma once

#include "games/cards/match_table.h"
#include "games/sergeant_major/rules/seats.h"

/// The rules count by seat, and the match table by column.
namespace velmora::sergeant_major {

inline MatchTable::Row rowOf(const Results& results) {
    return {results.begin(), results.end()};
}

inline Results resultsOf(const MatchTable::Row& row) {
    return {{row.at(0), row.at(1), row.at(2)}};
}

}  // namespace velmora::sergeant_major
