/*
 * Words the names of a partnership, and from them a line that sums up a match.
 */
#include "games/cards/partnership_words.h"

#include "games/table/table_wire.h"

namespace velmora {

using partnerships::Side;

QString partnershipName(const LanguageTable& lng, const TableState& seats, Side side) {
    // Seat 1 leads the name of Us and seat 2 that of Them, each followed by its partner, so all
    // four seats must have names.
    const Seat first(side == Side::Us ? 1 : 2);
    return seats.Name[first] + ' ' + lng.GetLanguageText("and") + ' ' + seats.Name[partnerships::partnerOf(first)];
}

QString partnershipSummary(const LanguageTable& lng, const TableState& seats, const std::vector<int>& scores) {
    const QStringList words{partnershipName(lng, seats, Side::Us), lng.GetLanguageText("against"),
                            partnershipName(lng, seats, Side::Them), lng.GetLanguageText("scoring")};
    return words.join(u' ') + " : " + joinScores(scores, " - ");
}

}  // namespace velmora
