#pragma once

#include "games/api/table_state.h"
#include "games/santase/rules/scoring.h"
#include "games/table/table_dialogs.h"

namespace velmora::santase {

/// The deal points and the game points of both seats, as they were when it opened.
class ScoreSantaseWindow final : public GameDialog {
public:
    static inline const QString kId = "ScoreSantaseWindow";

    ScoreSantaseWindow(const UiContext& ui, const Language& language, const TableState& seats, const Score& score,
                       std::function<void()> showDetails);

    /// Enables or disables the button that shows the tricks.
    void activeDetails(bool active) { details_->setEnabled(active); }

private:
    void addSeat(int left, const QString& name, int dealPoints, int gamePoints);

    QWidget* details_ = nullptr;
};

}  // namespace velmora::santase
