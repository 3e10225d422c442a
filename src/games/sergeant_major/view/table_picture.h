#pragma once

#include "core/language_table.h"
#include "games/cards/card_layer.h"
#include "games/cards/card_places.h"
#include "games/sergeant_major/rules/deal.h"
#include "games/table/table_view.h"

namespace velmora::sergeant_major {

/// All that the table shows at one moment.
struct TablePicture {
    const std::optional<Deal>& deal;
    const CardPlaces& places;
    /// How many cards have left the deck.
    int cardsOut = 0;
    PerPlayer<Facing> hands;

    Facing talon = Facing::Down;
    bool talonSpread = false;
    /// The index of the talon card that the user has picked.
    std::optional<int> SelectT;

    bool targetsShown = false;
    bool declarationShown = false;
    Results points;
};

/// The deck, the hands, the talon and the trick.
void drawCards(const TablePicture& picture, CardLayer& cards);

/// The targets, the declaration, the results so far and the arrow.
void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view);

}  // namespace velmora::sergeant_major
