/*
 * Builds the names of computer seats and recognises them by building them again, so both follow
 * one spelling; guest accounts are told by their prefix alone.
 */
#include "core/player_names.h"

#include <algorithm>

namespace velmora {

QString computerName(Seat seat) {
    return "Computer" + QString::number(seat.number());
}

bool IsComputerName(const QString& name) {
    // The prefix only saves work. The exact comparison is what turns down "Computer1",
    // "Computer11" and "Computer02".
    return name.startsWith(u"Computer") &&
           std::ranges::any_of(otherSeats(kMaxSeats), [&](Seat seat) { return name == computerName(seat); });
}

bool isNoVipPlayer(const QString& name) {
    return name.startsWith(u"velmorauser", Qt::CaseInsensitive) || name.startsWith(u"fbuser", Qt::CaseInsensitive);
}

}  // namespace velmora
