#include "server/ratings.h"

#include <algorithm>

namespace velmora::server {

int ratingOf(const AccountStore& store, const QString& name, const QString& title) {
    return store.rating(name, title).value_or(kFirstRating);
}

void rateMatch(AccountStore& store, const QString& title, const std::vector<Standing>& standings) {
    std::map<QString, int> before;
    for (const Standing& standing : standings) before[standing.name] = ratingOf(store, standing.name, title);

    std::map<QString, int> after = before;
    for (const Standing& winner : standings) {
        for (const Standing& loser : standings) {
            if (winner.rank >= loser.rank) continue;
            const int stake = before[loser.name] > before[winner.name] ? 2 : 1;
            after[winner.name] += stake;
            after[loser.name] -= stake;
        }
    }
    for (auto& [name, rating] : after) rating = std::clamp(rating, 0, 100);
    store.setRatings(title, after);
}

}  // namespace velmora::server
