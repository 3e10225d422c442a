#pragma once

#include <span>

#include "core/language_table.h"
#include "games/bridge/rules/deal.h"
#include "games/bridge/rules/match.h"
#include "games/bridge/rules/phase.h"
#include "games/cards/card_layer.h"
#include "games/cards/card_places.h"
#include "games/table/table_view.h"

namespace velmora::bridge {

/// All that the table shows at one moment.
struct TablePicture {
    const std::optional<Deal>& deal;
    Phase Faza = Phase::Dealing;
    const CardPlaces& places;
    /// What this user may see of each hand that is not on show to all.
    PerPlayer<Facing> hands;
    /// A call shows until the next seat takes its turn, so there is one at most.
    std::optional<AuctionEntry> anons;
    const Match& match;
    /// A phone has its menu button where the score would begin.
    bool phone = false;
};

/// The deck, the hands and the trick.
void drawCards(const TablePicture& picture, CardLayer& cards);

/// The running score, the last call and the arrow.
void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view);

/// The sides that took the tricks which have left the middle of the table.
std::span<const Side> collectedTricks(const TablePicture& picture);

}  // namespace velmora::bridge
