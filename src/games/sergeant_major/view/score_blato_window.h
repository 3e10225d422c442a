#pragma once

#include "games/api/table_state.h"
#include "games/sergeant_major/rules/seats.h"
#include "games/table/table_dialogs.h"

namespace velmora::sergeant_major {

/// Each seat's result in the deal that was just played.
class ScoreBlatoWindow final : public GameDialog {
public:
    static inline const QString kId = "ScoreBlatoWindow";

    ScoreBlatoWindow(const UiContext& ui, const Language& language, const TableState& seats, const Results& m_rez);
};

}  // namespace velmora::sergeant_major
