#include "server/ratings.h"

#include <algorithm>

namespace velmora::server {

int ratingOf(const AccountStore& store, const QString& name, const QString& title) {
    return store.rating(name, title).value_or(kFirstRating);
}

bool rateMatch(AccountStore& store, const QString& title, const std::vector<Standing>& standings) {
    QStringList names;
    for (const Standing& standing : standings) names.append(standing.name);
    return store.updateRatings(title, names, [&](const AccountStore::Ratings& current) {
        std::map<QString, int> before;
        for (const auto& [name, rating] : current) before[name] = rating.value_or(kFirstRating);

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
        return after;
    });
}

}  // namespace velmora::server
