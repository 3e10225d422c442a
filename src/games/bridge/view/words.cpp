/*
 * Turns calls, contracts and scores into display text. Calls go to GameName as number codes, and
 * auctionTitle builds its parts with callText, so a call is worded alike in both places.
 */
#include "games/bridge/view/words.h"

#include "core/build_switches.h"
#include "games/cards/bid_words.h"

namespace velmora::bridge {
namespace {

constexpr int kPassName = 0;
constexpr int kDoubleName = 7;
constexpr int kRedoubleName = 8;

}  // namespace

QString callText(const LanguageTable& lng, Call call) {
    if (const auto bid = call.bid()) return GameName(lng, bid->nameCode());
    if (call == kPass) return GameName(lng, kPassName);
    // Bids and passes have returned by now, so whatever is not kDouble is worded as a redouble.
    return GameName(lng, call == kDouble ? kDoubleName : kRedoubleName);
}

QString gameTitle(const LanguageTable& lng, Variant type) {
    const QString name = lng.GetLanguageText(type == Variant::Rubber ? "Bridge Rubber" : "Duplicate Bridge");
    return "Velmora: " + name + ' ' + GetGameVersion() + ' ';
}

QString auctionTitle(const LanguageTable& lng, const Contract& contract, const QString& lastCaller) {
    // A plain stake gets kRedouble here too, but the empty string passed below keeps it out of the
    // title.
    const Call doubling = contract.stake == Stake::Doubled ? kDouble : kRedouble;
    return contractTitle(lng, callText(lng, contract.bid),
                         contract.stake == Stake::Plain ? QString() : callText(lng, doubling), lastCaller);
}

QString runningScore(const Match& match) {
    const auto of = [&](Side side) {
        const QString total = QString::number(match.standing()[side]);
        if (match.type == Variant::Duplicate) return total;
        return QString("%1(%2)").arg(total).arg(match.rubber_result.partScore(side));
    };
    return of(Side::Us) + " : " + of(Side::Them);
}

}  // namespace velmora::bridge
