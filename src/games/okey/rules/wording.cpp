/*
 * Picks the language keys for shows and finished deals, and builds the lines that tell of points,
 * winners and history. The keys are returned untranslated, with "(username)" still in them where
 * another player acted, while the winners' and history lines pass their words through the given
 * Translate. The lists of seats are all put together by joined().
 */
#include "games/okey/rules/wording.h"

#include <array>

namespace velmora::okey {
namespace {

// The two keys for one way of finishing, chosen by whether the closing tile was the okey.
struct FinishKeys {
    std::string_view plain;
    std::string_view withOkey;
};

// The language tables know these keys by exactly this spelling.
constexpr std::array<FinishKeys, 3> kUserFinished{{
    {"You finnished the game normally \n Points of other players are reduced by 2",
     "You finnished the game normally with OKAY \n Points of other players are reduced by 4"},
    {"You finnished the game with doubles \n Points of other players are reduced by 8",
     "You finnished the game with doubles with OKAY \n Points of other players are reduced by 12"},
    {"You finnished the game with arranged \n Points of other players are reduced by 16",
     "You finnished the game with arranged with OKAY \n Points of other players are reduced by 20"},
}};

constexpr std::array<FinishKeys, 3> kAnotherFinished{{
    {"(username) finnished the game normally \n Your points are reduced by 2",
     "(username) finnished the game normally with OKAY \n Your points reduced by 4"},
    {"(username) finnished the game with doubles \n Your points reduced by 8",
     "(username) finnished the game with doubles with OKAY \n Your points are reduced by 12"},
    {"(username) finnished the game with arranged \n Your points are reduced by 16",
     "(username) finnished the game with arranged with OKAY \n Your points are reduced by 20"},
}};

// The separator goes before each seat that differs from the first, so the seats must be distinct.
// No seats give an empty string.
template <class Seats, class TextOf>
std::string joined(const Seats& seats, std::string_view separator, TextOf textOf) {
    std::string all;
    for (Seat seat : seats) {
        if (seat != seats.front()) all += separator;
        all += textOf(seat);
    }
    return all;
}

}  // namespace

std::string_view showKey(Doer doer) {
    return doer == Doer::User ? "You displayed a SHOW \n Points of other players are reduced by 1"
                              : "A SHOW was displayed by (username). Your points are reduced by 1";
}

std::string_view resultKey(FinishWay way, bool closedWithOkey, Doer doer) {
    // This ending has no row in the tables and reads the same for every doer, so it must leave
    // before the lookup.
    if (way == FinishWay::StacksExhausted) return "The Tiles Finished! \n Your Points are reduced by 1.";
    // The rows follow the numbers of FinishWay from 1: number 2 takes index 1, the row for
    // doubles. A number without a row makes at() throw.
    const FinishKeys& keys = (doer == Doer::User ? kUserFinished : kAnotherFinished).at(static_cast<int>(way) - 1);
    return closedWithOkey ? keys.withOkey : keys.plain;
}

std::string pointsText(const Match& match) {
    return joined(allSeats(kPlayers), " : ", [&](Seat seat) { return std::to_string(match.Points()[seat]); });
}

std::string GetWinners(const Match& match, const PerPlayer<std::string>& names, const Translate& text) {
    const std::vector<Seat> winners = match.winners();
    // A single winner has a key of its own, and a shared win takes the other.
    return text(winners.size() == 1 ? "The game profit2" : "The game profit") + ' ' +
           joined(winners, ' ' + text("and") + ' ', [&](Seat seat) { return names[seat]; });
}

std::string historyText(const Match& match, const PerPlayer<std::string>& names, const Translate& text) {
    return joined(allSeats(kPlayers), ", ", [&](Seat seat) { return names[seat]; }) + ' ' + text("scoring") + " - " +
           pointsText(match);
}

}  // namespace velmora::okey
