/*
 * Words bids and contract titles through the language table. GameName turns a number code into a
 * single word or a level with a denomination, and contractTitle puts finished words in the order
 * that the language needs.
 */
#include "games/cards/bid_words.h"

#include <QStringList>
#include <array>

namespace velmora {
namespace {

// The position is the code, so the order matters; positions 1 to 5 also serve as the denominations
// of contracts.
constexpr std::array kBidKeys{"Pass", "Club", "Diamond", "Heart", "Spade", "No Trump", "Trumps", "Double", "Redouble"};
constexpr int kDenominations = 5;
constexpr int kHighestLevel = 7;

}  // namespace

QString GameName(const LanguageTable& lng, int code) {
    if (code >= 0 && code < std::ssize(kBidKeys)) return lng.GetLanguageText(kBidKeys[code]);

    // 43 gives denomination 4 and level 3, so "3 " and the translation of "Spades"; 41 looks up
    // "Spade". 9, 10 and 58 fail the range check.
    const int denomination = code / 10;
    const int level = code % 10;
    if (denomination < 1 || denomination > kDenominations || level < 1 || level > kHighestLevel) return {};
    return QString::number(level) + ' ' + lng.GetLanguageText(QString(kBidKeys[denomination]) + (level > 1 ? "s" : ""));
}

QString contractTitle(const LanguageTable& lng, const QString& contract, const QString& doubling, const QString& name) {
    const QString by = lng.GetLanguageText("declared by");
    const QString with = doubling.isEmpty() ? QString() : lng.GetLanguageText("with");
    QStringList words = lng.name() == u"Turkish"
                            ? QStringList{name, by, doubling, contract}
                            : QStringList{lng.GetLanguageText("A game of"), contract, with, doubling, by, name};
    // Without a doubling two of the words are empty, and joining them would leave doubled spaces.
    words.removeAll(QString());
    return words.join(u' ');
}

}  // namespace velmora
