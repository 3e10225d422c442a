#pragma once

#include "games/api/table_state.h"
#include "games/belote/rules/scoring.h"
#include "games/table/table_dialogs.h"

namespace velmora::belote {

/// How a deal was scored: what each player declared, each side's points, and what they come to in the match.
class ScoreBelotWindow final : public GameDialog {
public:
    static inline const QString kId = "ScoreBelotWindow";

    /// The colour of an announcement that does not count.
    static constexpr QColor kBeaten{0xCD, 0xCD, 0xCD};

    ScoreBelotWindow(const UiContext& ui, const Language& language, const TableState& seats, const DealScore& score,
                     std::function<void()> showDetails);

private:
    void addSide(Seat first, int top, const TableState& seats, const DealScore& score);
    void addDeclarations(QWidget* frame, Seat seat, const DealScore& score);
    void addMatchPoints(const DealScore& score);
};

}  // namespace velmora::belote
