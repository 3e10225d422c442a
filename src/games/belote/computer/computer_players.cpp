/*
 * Links the table to the bidding and playing rules: each call builds a fresh situation from the
 * deal, while the memory and the last score carry over between calls.
 */
#include "games/belote/computer/computer_players.h"

#include "games/belote/computer/bidding.h"
#include "games/belote/computer/card_play.h"

namespace velmora::belote {

Bid ComputerPlayers::Anonsi(const Deal& deal) {
    const Auction& auction = deal.auction();
    const BiddingSituation situation{deal.cardsOf(auction.KoiObiaviava()), auction, deal.KoiZapochva(), m_crez_};
    const Bid bid = chooseBid(situation, scoreHand(situation));

    // Bidding a suit asks the partner to lead it, whatever becomes the contract.
    if (const auto contract = contractOf(bid); contract && trumpSuit(*contract)) {
        // PuskIskanaKarta reads and clears this mark when the partner leads.
        memory_.Piska[situation.seat][*trumpSuit(*contract)] = true;
    }
    return bid;
}

ChosenCard ComputerPlayers::Intelect(const Deal& deal, Random& random) {
    const Situation situation{deal.hands(), deal.auction(), deal.trick(), memory_, random};
    // The rules' choice is checked against the deal before it is returned, so a card that is
    // missing or not allowed leads to the first legal place, marked as a fallback.
    const auto place = PuskCard(chooseCard(situation), situation.cards);
    if (place && deal.ProverkaCursor(situation.seat, *place)) return {*place};
    return {.place = deal.legalPlaces().at(0), .fallback = true};
}

}  // namespace velmora::belote
