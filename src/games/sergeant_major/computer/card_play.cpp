/*
 * Routes by how many cards already lie in the trick: none asks a leading rule, one the second-hand
 * rules, otherwise the third-hand rules. Their optional answer is unwrapped with value(), which
 * throws if it is empty.
 */
#include "games/sergeant_major/computer/card_play.h"

#include "games/sergeant_major/computer/leads.h"
#include "games/sergeant_major/computer/second_hand.h"
#include "games/sergeant_major/computer/third_hand.h"

namespace velmora::sergeant_major {

Card chooseCard(const Situation& s) {
    if (s.trick.empty()) return (s.trumps ? leadWithTrumps(s) : leadAtNoTrump(s)).value();
    return (s.trick.size() == 1 ? playSecond(s) : playThird(s)).value();
}

Card Intelect(const Deal& deal) {
    return chooseCard({deal.hands(), deal.trumps(), deal.trick(), deal.NiamaBoia(), deal.SureCards()});
}

}  // namespace velmora::sergeant_major
