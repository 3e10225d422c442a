#include "games/bridge/computer/play/discard.h"

#include <limits>

namespace velmora::bridge::play {
namespace {

/// How many cards of a suit are left. A suit of exactly nine is in no band: only its length counts.
struct Band {
    int fewest;
    int most;

    bool has(const SuitPicture& suit) const { return suit.BroiOstavashti() >= fewest && suit.BroiOstavashti() <= most; }
};

constexpr Band kFresh{10, 13};
constexpr Band kOpened{5, 8};
constexpr Band kThin{3, 4};
constexpr Band kSpent{1, 2};

/// What the card to be thrown is worth when it is one of the four highest left.
struct TopCard {
    int place;
    /// The opponents' cards above it.
    int BOC;
    Band band;
    int singleton;
    /// With a higher card beside it.
    int guard;
};

// clang-format off
constexpr TopCard kTopCards[] = {
    {1, 0, kFresh, 60, 60}, {1, 0, kOpened, 58, 58}, {1, 0, kThin, 55, 55}, {1, 0, kSpent, 50, 50},
    {2, 0, kFresh, 45, 45}, {2, 0, kOpened, 45, 45}, {2, 0, kThin, 40, 40}, {2, 0, kSpent,  0, 30},
    {2, 1, kFresh, 35, 35}, {2, 1, kOpened, 25, 25}, {2, 1, kThin, 20, 20}, {2, 1, kSpent, 10, 10},
    {3, 0, kFresh, 25, 25}, {3, 0, kOpened, 15, 15}, {3, 0, kThin,  5,  5},
    {3, 1, kFresh, 20, 23}, {3, 1, kOpened, 10, 13}, {3, 1, kThin,  0,  3},
    {3, 2, kFresh, 15, 15}, {3, 2, kOpened,  5,  5},
    {4, 0, kFresh,  8,  8},                          {4, 0, kThin,  5,  5},
    {4, 1, kFresh,  0,  2}, {4, 1, kOpened,  0,  6}, {4, 1, kThin,  3,  3},
    {4, 2, kFresh,  0,  5},
};
// clang-format on

int asTopCard(const SuitPicture& suit) {
    const int BOC = suit.hidden.countAbove(suit.low());
    for (const TopCard& row : kTopCards) {
        if (row.BOC == BOC && row.band.has(suit) && suit.BestCards(row.place) == suit.low()) {
            return suit.own.size() > 1 ? row.guard : row.singleton;
        }
    }
    return 0;
}

/// A small card guards the seat's honours, and leads to the partner's master.
int asSmallCard(const SuitPicture& suit) {
    if (suit.BestCards(4) <= suit.low() || !(kFresh.has(suit) || kOpened.has(suit))) return 0;
    const int towardsMaster = kFresh.has(suit) ? 8 : 5;
    return (suit.ownHas(3) ? 7 : 0) + (suit.ownHas(2) ? 12 : 0) + (suit.openHas(1) ? towardsMaster : 0);
}

/// The side's longer holding may be set up, the sooner with the partner's honours.
double asLength(const SuitPicture& suit) {
    if (suit.own.size() <= suit.open.size()) return 0;
    const int support = (suit.openHas(3) ? 2 : 0) + (suit.openHas(2) ? 4 : 0) + (suit.openHas(1) ? 7 : 0);
    return support + suit.own.size() - suit.hidden.size() / 2.0;
}

/// With trumps about, a short suit is worth getting rid of.
constexpr int kShortSuitAllowance = 5;

}  // namespace

double Potential(const SuitPicture& suit) {
    return asTopCard(suit) + asSmallCard(suit) + asLength(suit);
}

Code Chistene(const Deal& deal) {
    const Picture picture(deal, deal.KoiENaRed(), partnerOf(deal.KoiENaRed()));
    Code discard = picture.trumps().low();
    double least = std::numeric_limits<double>::infinity();
    for (const SuitPicture& suit : picture.sideSuits()) {
        if (suit.own.empty()) continue;
        const double worth = Potential(suit) - (deal.trumps() && suit.own.size() <= 2 ? kShortSuitAllowance : 0);
        if (worth < least) {
            least = worth;
            discard = suit.low();
        }
    }
    return discard;
}

}  // namespace velmora::bridge::play
