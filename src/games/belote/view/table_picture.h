#pragma once

#include "core/language_table.h"
#include "games/belote/rules/deal.h"
#include "games/cards/card_layer.h"
#include "games/cards/card_places.h"
#include "games/table/table_view.h"

namespace velmora::belote {

struct SpokenBid {
    Seat seat;
    Bid bid = Bid::Pass;
};

/// All that the table shows at one moment.
struct TablePicture {
    const std::optional<Deal>& deal;
    const CardPlaces& places;
    PerPlayer<Facing> hands;
    /// A bid shows until the next seat takes its turn, so there is one at most.
    std::optional<SpokenBid> anons;
    /// The user has called a belote with a card that is not on the table yet.
    bool ownBeloteCalled = false;
    PerSide<int> totals;
};

/// The deck, the hands and the trick.
void drawCards(const TablePicture& picture, CardLayer& cards);

/// The match score, what the players have said, and the arrow.
void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view);

}  // namespace velmora::belote
