#pragma once

#include "core/language_table.h"
#include "games/bridge/rules/match.h"

/// What the rules have to say, in the user's language.
namespace velmora::bridge {

QString callText(const LanguageTable& lng, Call call);

/// The title bar until the first bid.
QString gameTitle(const LanguageTable& lng, Variant type);
/// The title bar while this contract stands.
QString auctionTitle(const LanguageTable& lng, const Contract& contract, const QString& lastCaller);

/// "620(0) : 190(40)" with the part scores of a rubber, or "0 : 7" in IMPs.
QString runningScore(const Match& match);

}  // namespace velmora::bridge
