#pragma once

#include "core/language_table.h"

namespace velmora {

/// A bid in words. 0 is a pass, 1 to 4 the suits, 5 no trumps, 6 all trumps, 7 a double and 8 a redouble;
/// 11 to 57 are a Bridge contract as denomination * 10 + level. Empty for any other code.
QString GameName(const LanguageTable& lng, int code);

/// The picture of the bids 0 to 8.
inline QString bidIcon(int code) {
    return "files/bid/" + QString::number(code) + ".gif";
}

/// The title bar while a contract stands: "A game of Heart with Double taken by Ann". `doubling` may be empty.
QString contractTitle(const LanguageTable& lng, const QString& contract, const QString& doubling, const QString& name);

}  // namespace velmora
