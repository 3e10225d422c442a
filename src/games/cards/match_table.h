#pragma once

#include <vector>

#include "games/table/state_text.h"
#include "games/table/table_wire.h"

namespace velmora {

/// A match deal by deal, with a column for each of two partnerships or three seats, the user's first.
class MatchTable {
public:
    using Row = std::vector<int>;

    explicit MatchTable(int columns) : columns_(columns) {}

    int columns() const { return columns_; }
    /// One row for each scored deal.
    const std::vector<Row>& orez() const { return rows_; }
    Row totals() const;

    /// Enters a deal that this client has scored, and of which the watchers have yet to hear.
    void addDeal(Row row);
    /// Enters a row from the table host.
    void addRow(Row row);
    /// Begins a new match. The counts of matches stay.
    void clear();

    void countMatch(bool won) { ++(won ? m_pobedi_ : m_zagubi_); }
    /// The matches won and lost at this table.
    int m_pobedi() const { return m_pobedi_; }
    int m_zagubi() const { return m_zagubi_; }

    /// All rows, to the user who takes a seat.
    void sendTo(Seat seat, TableWire& wire) const;
    /// Between two deals, on every seated client: a host sends its watchers the newest row, or zeros for a new match.
    void tellWatchers(const Seating& seats, TableWire& wire);

    /// The number of rows and the rows, for a watch state. A row that the watchers are still to be sent is left out.
    void write(StateWriter& state) const;
    std::vector<Row> readRows(StateReader& state) const;
    void setRows(std::vector<Row> rows);

private:
    int columns_;
    std::vector<Row> rows_;
    bool newestUntold_ = false;
    int m_pobedi_ = 0;
    int m_zagubi_ = 0;
};

}  // namespace velmora
