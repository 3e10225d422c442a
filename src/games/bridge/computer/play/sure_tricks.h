#pragma once

#include "games/bridge/computer/play/situation.h"

/// The tricks that the declaring side can take from the top. The defenders' trumps are left out of account.
namespace velmora::bridge::play {

/// The seat's cards, and its partner's, that no defender can beat.
inline int SurePlayer(const SuitPicture& suit) {
    return suit.own.countAbove(suit.hidden.highest());
}
inline int SurePartner(const SuitPicture& suit) {
    return suit.open.countAbove(suit.hidden.highest());
}

/// The side's sure tricks in the suit: all of the longer hand's cards, once its masters draw the defenders'.
inline int SureHands(const SuitPicture& suit) {
    const int longer = std::max(suit.own.size(), suit.open.size());
    const int masters = std::min(SurePlayer(suit) + SurePartner(suit), longer);
    return masters >= suit.hidden.size() ? longer : masters;
}

/// Its sure tricks in all suits.
inline int BroiSureHands(const Situation& s) {
    int tricks = 0;
    for (const SuitPicture& suit : s.allSuits()) tricks += SureHands(suit);
    return tricks;
}

inline bool contractCovered(const Situation& s) {
    return BroiSureHands(s) + s.GetHands >= s.contract.tricksNeeded();
}

/// The sure tricks outlast an even share of the defenders' cards.
inline bool outlastsEvenBreak(const SuitPicture& suit) {
    return 2 * SureHands(suit) > suit.hidden.size();
}

}  // namespace velmora::bridge::play
