/*
 * Captures one moment of the play for the seat on turn. calls views the auction's record without
 * copying it, so a Situation must not outlive that record.
 */
#include "games/bridge/computer/play/situation.h"

namespace velmora::bridge::play {
namespace {

Seat openHand(const Deal& deal) {
    const Contract contract = deal.contract();
    return deal.KoiENaRed() == contract.Mor() ? contract.WhoPlay : contract.Mor();
}

Code cardOfTrick(const Deal& deal, std::size_t index) {
    const auto& cards = deal.trick().cards;
    return index < cards.size() ? Code{cardCode(cards[index], deal.trumps())} : kNoCard;
}

}  // namespace

// The count of cards in the trick becomes the position, 0 for Lead to 3 for Fourth, so a complete
// trick has none.
Situation::Situation(const Deal& deal)
    : Picture(deal, deal.KoiENaRed(), openHand(deal)),
      seat(deal.KoiENaRed()),
      contract(deal.contract()),
      calls(deal.auction().Anon()),
      hand(deal.hand()),
      GetHands(deal.tricksOf(contract.side())),
      position(static_cast<Position>(deal.trick().cards.size())),
      ParviPuska(cardOfTrick(deal, 0)),
      VtoriPuska(cardOfTrick(deal, 1)),
      TretiPuska(cardOfTrick(deal, 2)) {}

// No-trump bids are left out, and a suit bid twice appears twice.
std::vector<int> Situation::suitsBidBy(Seat bidder) const {
    std::vector<int> suits;
    for (const AuctionEntry& entry : calls) {
        const auto bid = entry.call.bid();
        if (entry.seat == bidder && bid && suitOf(bid->denomination)) suits.push_back(number(bid->denomination));
    }
    return suits;
}

}  // namespace velmora::bridge::play
