/*
 * Replays the calls in order, so that later ones overwrite what earlier ones left, then judges the
 * seat's situation from the counts of calls other than passes.
 */
#include "games/bridge/computer/bidding/history.h"

#include "games/bridge/rules/sides.h"

namespace velmora::bridge::bidding {

History historyOf(Seat seat, std::span<const AuctionEntry> calls) {
    History history;
    PerPlayer<int> spoken;
    for (const auto& [caller, call] : calls) {
        // Stands before the pass check so that the seat's own later pass clears it.
        if (caller == seat) history.afterOneClub = call == kOneClub;
        if (call == kPass) continue;
        ++spoken[caller];
        history.undoubled = call.bid().has_value();
        if (call.bid()) {
            history.BestAnons = call.bid();
            history.IPlay = sideOf(caller) == sideOf(seat);
        }
    }
    history.Otkrivane = calls.size() < kPlayers && spoken[partnerOf(seat)] == 0;
    history.otgovor1 = spoken[seat] == 0 && spoken[partnerOf(seat)] == 1;
    return history;
}

}  // namespace velmora::bridge::bidding
