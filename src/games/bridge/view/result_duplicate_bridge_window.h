#pragma once

#include "games/bridge/view/result_window.h"
#include "ui/data_grid.h"

namespace velmora::bridge {

/// The board list of a duplicate match: each board's zone, the lead after it and who won its IMPs.
class ResultDuplicateBridgeWindow final : public ResultWindow {
public:
    static inline const QString kId = "ResultDuplicateBridgeWindow";

    ResultDuplicateBridgeWindow(const UiContext& ui, const Language& language, const Match& match);

    void AddRezults(const Match& match) override;

    const DataGrid& grid() const { return *grid_; }

private:
    DataGrid* grid_;
};

}  // namespace velmora::bridge
