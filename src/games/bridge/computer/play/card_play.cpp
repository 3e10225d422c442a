/*
 * Turns the deal into a Situation and picks a card for the seat on turn. choose() separates
 * leading, following suit and being out of the led suit, and each path asks the declarer's or the
 * defenders' rules first. When they give no card, a plain fallback decides.
 */
#include "games/bridge/computer/play/card_play.h"

#include "games/bridge/computer/play/declarer_follow.h"
#include "games/bridge/computer/play/declarer_lead.h"
#include "games/bridge/computer/play/defender_follow.h"
#include "games/bridge/computer/play/defender_lead.h"
#include "games/bridge/computer/play/discard.h"

namespace velmora::bridge {

using namespace play;

namespace {

Code lead(const Situation& s, const Deal& deal) {
    const Code card = s.declaring() ? declarerLead(s) : defenderLead(s);
    return card ? card : Code{cardCode(deal.cardsOf(s.seat).front(), deal.trumps())};
}

Code followSuit(const Situation& s) {
    const Code card = s.declaring() ? declarerFollow(s) : defenderFollow(s);
    return card ? card : s.led().low();
}

Code ruffOrDiscard(const Situation& s, const Deal& deal) {
    const Code trump = s.declaring() ? declarerRuff(s) : defenderRuff(s);
    return trump ? trump : Chistene(deal);
}

Code choose(const Deal& deal) {
    const Situation s(deal);
    // Leading is tested first, because until a card is led there is no suit for led() to show.
    if (s.position == Position::Lead) return lead(s, deal);
    return s.led().own.empty() ? ruffOrDiscard(s, deal) : followSuit(s);
}

}  // namespace

std::optional<Card> IntelectPlayer(const Deal& deal) {
    if (deal.legalCards().empty()) return std::nullopt;
    return cardFromCode(choose(deal).value, deal.trumps());
}

}  // namespace velmora::bridge
