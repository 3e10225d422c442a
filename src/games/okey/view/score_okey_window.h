#pragma once

#include "games/api/table_state.h"
#include "games/okey/rules/match.h"
#include "ui/data_grid.h"
#include "ui/window_basic.h"

namespace velmora::okey {

/// The course of the match: every seat's points after each deal and each show.
class ScoreOKEYWindow final : public WindowBasic {
public:
    static inline const QString kId = "ScoreOKEYWindow";

    ScoreOKEYWindow(const UiContext& ui, const Language& language, const TableState& seats, const Match& match);

    const DataGrid& grid() const { return *grid_; }

private:
    void addRows(const Match& match);

    DataGrid* grid_;
};

}  // namespace velmora::okey
