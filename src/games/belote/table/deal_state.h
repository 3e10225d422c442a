#pragma once

#include "games/belote/rules/deal.h"
#include "games/belote/view/table_picture.h"

namespace velmora::belote {

/// How far a deal has come. The values are those of the watch state.
enum class Phase {
    FirstDealing,  ///< Three cards to each seat, then two.
    FirstDealt,    ///< The last of them is in the air.
    Bidding,
    SecondDealing,  ///< Three more to each seat.
    SecondDealt,    ///< The last of them is in the air.
    Play,           ///< Offline, also while the results are on show.
    AwaitingNext,   ///< Online: until every seat is ready for the next deal.
    Results,        ///< Online: the score windows are open.
};

/// The card that the user has chosen, while he is asked what he declares with it.
struct HeldCard {
    int place = 1;
    Claims claims;
};

/// What the other clients have declared. It arrives ahead of the card that it goes with.
struct HeardClaims {
    /// A belote, by the trick.
    std::array<bool, kTricks> op_belot{};
    /// The announcements, by the seat.
    PerPlayer<std::array<bool, kAnnouncementSlots>> terci;

    Claims forNextCard(const Deal& deal) const { return {op_belot.at(deal.hand()), terci[deal.KoiENaRed()]}; }
};

/// All that lasts for one deal: the next starts from a fresh one.
struct DealState {
    /// Counts the deals on this client, so that a box that is answered late can tell that its deal is gone.
    int number = 0;
    Phase Faza = Phase::FirstDealing;
    /// Nothing on a client to which the host has not sent all the cards yet.
    std::optional<Deal> deal;
    /// The natural codes of the shuffled cards, as far as they have arrived.
    std::vector<int> codes;

    /// The bid that shows at its seat.
    std::optional<SpokenBid> anons;
    /// The bidding window is open.
    bool userBids = false;

    std::optional<HeldCard> held;
    HeardClaims heard;

    /// The reckoning, once the deal is played out.
    std::optional<DealScore> m_rez;
    /// How far this client has gone with it: its row is in the match table, and the match that it decided is recorded.
    bool entered = false;
    bool matchRecorded = false;
};

}  // namespace velmora::belote
