#pragma once

#include "games/api/table_state.h"
#include "games/cards/card_sets.h"
#include "games/cards/trick_log.h"
#include "games/table/table_dialogs.h"

namespace velmora {

/// The top left corner of each logged card in the details window: the tricks as fans from left to right, each in the
/// row of the seat that took it.
std::vector<QPoint> detailsPlaces(const TrickLog& log, int players);

/// The tricks of a deal, for a table of two or of two partnerships.
class DetailsSantaseWindow final : public GameDialog {
public:
    static inline const QString kId = "DetailsSantaseWindow";

    DetailsSantaseWindow(const UiContext& ui, const Language& language, const TableState& seats, const TrickLog& log,
                         const FaceSet& faces);
};

}  // namespace velmora
