#pragma once

#include "games/okey/rules/snapshot.h"
#include "games/okey/view/sight.h"

namespace velmora::okey {

/// All that lasts for one deal. The next deal replaces it whole.
struct DealState {
    /// Counts the deals on this client, so that a box that is answered late can tell that its deal is gone.
    int number = 0;
    /// The phase.
    Phase Faza = Phase::NotDealt;
    std::optional<Deal> deal;

    /// A deal that the host has announced: its starter, and the tiles that have arrived so far.
    std::optional<Seat> starter;
    std::vector<int> codes;

    /// The offer or the notice of a show is open, and the game waits for it.
    bool Shown = false;
    /// This client has seen the deal end, and has its results to go through.
    bool scored = false;
    /// The finish whose hand lies open on the table.
    std::optional<LaidOpen> laidOpen;
    /// The stacks that were empty when this client first saw the deal; only their labels are dimmed.
    int spentLabels = 0;

    std::optional<Drag> drag;
};

}  // namespace velmora::okey
