/*
 * Keeps the scores of a match and passes them on to other clients, either row by row over the wire
 * or as part of a watch state. newestUntold_ links the two ways: it is set by addDeal() and
 * cleared by tellWatchers(), and meanwhile write() holds the newest row back, so that a watcher
 * does not get it twice.
 */
#include "games/cards/match_table.h"

#include <stdexcept>

namespace velmora {
namespace {

// Far beyond any match that is played, and small enough for a total not to overflow.
constexpr int kMostRows = 1000;
constexpr int kHighestScore = 99999;

}  // namespace

MatchTable::Row MatchTable::totals() const {
    Row totals(columns_);
    for (const Row& row : rows_) std::ranges::transform(totals, row, totals.begin(), std::plus());
    return totals;
}

void MatchTable::addDeal(Row row) {
    addRow(std::move(row));
    newestUntold_ = true;
}

void MatchTable::addRow(Row row) {
    // totals() and write() rely on all rows having the same width.
    if (std::ssize(row) != columns_) throw std::invalid_argument("a row needs one score for each column");
    if (std::ssize(rows_) < kMostRows) rows_.push_back(std::move(row));
}

void MatchTable::clear() {
    setRows({});
}

void MatchTable::sendTo(Seat seat, TableWire& wire) const {
    for (const Row& row : rows_) wire.sendRow(seat, row);
}

void MatchTable::tellWatchers(const Seating& seats, TableWire& wire) {
    // Cleared on every client, whether or not it has watchers to tell.
    newestUntold_ = false;
    if (seats.Server && seats.HaveWatch) wire.sendRow(kOwnSeat, rows_.empty() ? Row(columns_) : rows_.back());
}

void MatchTable::write(StateWriter& state) const {
    // With five rows and the newest untold, four are written.
    const auto told = std::span(rows_).first(rows_.size() - (newestUntold_ ? 1 : 0));
    state.put(told.size());
    for (const Row& row : told) {
        for (const int score : row) state.put(score);
    }
}

// Only reads: the table stays as it is until the rows are given to setRows().
std::vector<MatchTable::Row> MatchTable::readRows(StateReader& state) const {
    std::vector<Row> rows(state.number(0, kMostRows), Row(columns_));
    for (Row& row : rows) {
        for (int& score : row) score = state.number(-kHighestScore, kHighestScore);
    }
    return rows;
}

void MatchTable::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    newestUntold_ = false;
}

}  // namespace velmora
