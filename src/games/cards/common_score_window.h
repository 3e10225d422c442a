#pragma once

#include "games/cards/match_table.h"
#include "games/table/table_dialogs.h"
#include "ui/controls.h"

namespace velmora {

/// The running score of a match, deal by deal.
class CommonScoreWindow final : public GameDialog {
public:
    static inline const QString kId = "CommonScoreWindow";

    /// Opens the window, or refills the one that is open. With `then` the game waits on it; without, as from the menu,
    /// it is only looked at, and one that is open stays as it is.
    static void show(TableDialogs& dialogs, const TableState& seats, const MatchTable& match,
                     TableDialogs::Action then = {});

    CommonScoreWindow(const UiContext& ui, const Language& language, const TableState& seats, const MatchTable& match);

    /// Fills in the rows and the totals. The names and the counts of matches stay as they were.
    void AddRezults(const MatchTable& match);

    const DataGrid& grid() const { return *grid_; }
    QString totalsLine() const { return totals_->text(); }

private:
    std::vector<GridColumn> columnsFor(const TableState& seats) const;

    bool numbersDeals_;
    DataGrid* grid_;
    Label* totals_;
};

}  // namespace velmora
