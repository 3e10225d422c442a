#pragma once

#include <deque>

#include "core/language_table.h"
#include "games/cards/card_layer.h"
#include "games/santase/rules/scoring.h"
#include "games/table/table_view.h"

namespace velmora::santase {

/// A card on its way from one slot to another. By the rules it is there already; on the table it lies where it was
/// until its turn to fly comes.
struct Flight {
    Card card;
    int from = 0;
    int to = 0;
};

struct Announcement {
    Seat o2040;  ///< The seat that has announced it.
    Marriage anons = Marriage::Twenty;
};

/// All that the table shows at one moment.
struct TablePicture {
    /// Null until the cards are known.
    const Position* position;
    /// The first is in the air, at `flyingAt`.
    const std::deque<Flight>& flights;
    QPointF flyingAt;
    PerPlayer<Facing> hands;

    Score score;
    std::optional<Announcement> announcement;
    /// The language key of the hint over the face-up card; empty for none.
    QString tooltext;
    /// The deal is over, and its last trick is off the table.
    bool endgame = false;
};

/// The talon, the hands and the trick.
void drawCards(const TablePicture& picture, CardLayer& cards);

/// The points, a marriage, the hint and the arrow.
void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view);

}  // namespace velmora::santase
