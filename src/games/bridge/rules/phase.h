#pragma once

namespace velmora::bridge {

/// The values of Faza, numbered as a watcher is sent them.
enum class Phase {
    Dealing,
    /// The last card may still be flying.
    Dealt,
    Auction,
    AuctionClosed,
    OpeningLead,
    ShowingDummy,
    Play,
    /// Also where a passed-out duplicate board goes. The last trick may still lie on the table.
    PlayOver,
    /// All four hands lie face up, as they were dealt.
    ShowingDeal,
    ShowingResult,
    /// Online only.
    AwaitingDeal,
};

}  // namespace velmora::bridge
