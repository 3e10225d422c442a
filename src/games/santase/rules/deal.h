#pragma once

#include "games/santase/rules/deck.h"
#include "games/santase/rules/position.h"

namespace velmora::santase {

struct PlayedCard {
    Seat seat;
    Card card;
    std::optional<Marriage> marriage;
};

struct DrawnCard {
    Seat seat;
    Card card;
    bool layFaceUp = false;
};

/// One deal, from the shuffled deck to its last card. Every move is made whole and at once, and leaves the hands
/// sorted; a move that is not due throws.
class Deal {
public:
    /// The hands stay as they were dealt until startPlay().
    Deal(const Deck& deck, Seat starter);
    /// Goes on from the middle. The trick log then begins with the trick on the table.
    explicit Deal(Position position);

    const Position& position() const { return now_; }
    /// The cards in the order of play.
    const std::vector<Card>& kd() const { return kd_; }
    /// The taker of each trick.
    const std::vector<Seat>& vz() const { return vz_; }

    void startPlay();

    /// The seat on turn plays any card that it holds, and a marriage counts at once. Whether the card is legal is for
    /// the caller to ask: another client's is taken as it comes.
    PlayedCard playCard(int place);

    /// The leader gives the nine of trumps for the face-up card, which is the answer.
    Card exchangeNine();
    /// The leader closes the talon.
    void Close();

    /// Gives a complete trick and its points to the taker. False if no trick was waiting for that.
    bool Strelka();
    /// Gathers the trick. While the talon is open both seats then draw, the taker first.
    std::vector<DrawnCard> InitVziatka();

private:
    DrawnCard draw(Seat seat);
    void take(Seat seat, Card card);

    Position now_;
    std::vector<Card> kd_;
    std::vector<Seat> vz_;
};

}  // namespace velmora::santase
