/*
 * Sorts the four hands' unplayed cards into five suits by card code, where suit 5 is trumps and
 * every seat but own and open counts as hidden.
 */
#include "games/bridge/computer/play/picture.h"

namespace velmora::bridge::play {

Picture::Picture(const Deal& deal, Seat own, Seat open) {
    const Trumps trumps = deal.trumps();
    for (Seat seat : allSeats(kPlayers)) {
        for (Card card : deal.cardsOf(seat)) {
            const Code code{cardCode(card, trumps)};
            SuitPicture& suit = suits_.at(code.suit() - 1);
            (seat == own ? suit.own : seat == open ? suit.open : suit.hidden).add(code);
        }
    }
}

}  // namespace velmora::bridge::play
