#pragma once

#include "games/bridge/view/result_window.h"
#include "ui/data_grid.h"
#include "ui/label.h"

namespace velmora::bridge {

/// The score sheet of a rubber: bonuses and penalties above the line, contracts below it.
class ResultBridgeRubberWindow final : public ResultWindow {
public:
    static inline const QString kId = "ResultBridgeRubberWindow";

    ResultBridgeRubberWindow(const UiContext& ui, const Language& language, const Match& match);

    void AddRezults(const Match& match) override;

    const DataGrid& above() const { return *above_; }
    const DataGrid& below() const { return *below_; }
    /// Empty until the rubber is won.
    QString totalsLine() const { return totals_->text(); }

private:
    QStringList cellsAbove(const RubberRow& row) const;
    QStringList cellsBelow(const RubberRow& row) const;
    QString FinalResult(const RubberSheet& sheet) const;

    DataGrid* above_;
    DataGrid* below_;
    Label* totals_;
};

}  // namespace velmora::bridge
