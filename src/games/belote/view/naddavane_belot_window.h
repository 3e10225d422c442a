#pragma once

#include "games/belote/rules/auction.h"
#include "games/table/table_dialogs.h"

namespace velmora::belote {

/// Asks the user for his bid. The first choice closes it; closed in any other way, it passes.
class NaddavaneBelotWindow final : public GameDialog {
public:
    static inline const QString kId = "NaddavaneBelotWindow";

    NaddavaneBelotWindow(const UiContext& ui, const Language& language, const Auction& auction,
                         std::function<void(Bid)> answer);

private:
    void addRow(Bid bid, int row, bool allowed);

    Bid chosen_ = Bid::Pass;
};

}  // namespace velmora::belote
