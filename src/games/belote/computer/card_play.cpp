/*
 * Hands the choice of a card to the rules for a trump suit, no trumps or all trumps.
 */
#include "games/belote/computer/card_play.h"

#include "games/belote/computer/all_trumps.h"
#include "games/belote/computer/no_trumps.h"
#include "games/belote/computer/suit_contract.h"

namespace velmora::belote {

Card chooseCard(const Situation& s) {
    if (trumpSuit(s.contract)) return IntelectBoia(s);
    // The lengths must be noted before the first card leaves the hand, because cashLongSuit still
    // goes by them in later tricks.
    if (s.hand == 0) {
        for (Suit suit : kSuits) s.memory.BrBoiaNach[s.seat][suit] = s.GetBrojKarti(suit);
    }
    return s.contract == Contract::NoTrumps ? IntelectBe(s) : IntelectVs(s);
}

}  // namespace velmora::belote
