#pragma once

#include <QAbstractButton>
#include <map>

#include "games/bridge/rules/auction.h"
#include "games/table/table_dialogs.h"

namespace velmora::bridge {

/// Asks the user for his call. The first choice closes it; closed in any other way, it passes.
class NaddavaneBridgeWindow final : public GameDialog {
public:
    static inline const QString kId = "NaddavaneBridgeWindow";

    NaddavaneBridgeWindow(const UiContext& ui, const Language& language, const Auction& auction,
                          std::function<void(Call)> answer);

    /// The control that makes a call; it is disabled if the call may not be made.
    QAbstractButton& control(Call call) const { return *controls_.at(keyOf(call)); }

private:
    static int keyOf(Call call) { return AuctionEntry{kOwnSeat, call}.code(); }

    void addBids(const Auction& auction);
    void addOtherCalls(const Auction& auction);
    void offer(Call call, QAbstractButton* button, const Auction& auction);
    void choose(Call call);

    std::map<int, QAbstractButton*> controls_;
    Call chosen_ = kPass;
};

}  // namespace velmora::bridge
