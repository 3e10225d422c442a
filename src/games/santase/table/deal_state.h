#pragma once

#include "games/santase/rules/deal.h"
#include "games/santase/view/table_picture.h"

namespace velmora::santase {

/// All that lasts for one deal: the next starts from a fresh one.
struct DealState {
    /// Nothing on a client to which the host has not sent all the cards yet.
    std::optional<Deal> deal;
    /// The deal codes of the shuffled cards, as far as they have arrived.
    std::vector<int> codes;

    /// The cards that are dealt, played, drawn or exchanged, one flying after the other. Nobody moves meanwhile.
    std::deque<Flight> flights;
    /// A marriage shows until its trick is complete.
    std::optional<Announcement> announcement;
    /// The language key of the hint over the face-up card; empty for none.
    QString tooltext;

    /// Another client has exchanged the nine, or closed the talon, and this waits for a lead at which it may be done.
    bool check_change = false;
    bool check_zatvoreno = false;

    /// The deal is over, and scored.
    bool endgame = false;
    /// Its result waits in the score window.
    bool open_rez_dlg = false;
    /// It has ended the match, whose winner has been named.
    bool matchEnded = false;
};

}  // namespace velmora::santase
