#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "games/bridge/rules/auction.h"
#include "games/bridge/rules/scoring.h"
#include "games/bridge/rules/trick.h"

namespace velmora::bridge {

inline constexpr int kTricks = kHandSize;

/// A card that has gone to the table.
struct PlayedCard {
    Seat seat;
    Card card;
    /// Where it lay in the hand, counted from 1.
    int place = 0;

    bool operator==(const PlayedCard&) const = default;
};

/// How far a deal has come, for whoever joins it half way.
struct DealProgress {
    /// The dealer.
    Seat KoiZapochva;
    /// The hands as they were dealt.
    Hands NachalniKarti;
    Hands hands;
    Auction auction{kOwnSeat};
    bool playStarted = false;
    Trick trick;
    /// The side that took each completed trick.
    std::vector<Side> hand1;

    bool operator==(const DealProgress&) const = default;
};

/// One deal, from the shuffle to the last trick. It knows nothing of time, nor of who makes a seat's moves.
///
/// The steps are: SortCards; applyCall until the auction is over; startPlay; then for each trick playCard four times
/// and Viziatka; result. A step out of its turn changes nothing.
class Deal {
public:
    Deal(const Hands& dealt, Seat dealer);
    Deal(const Deck& deck, Seat dealer) : Deal(handsOf(deck), dealer) {}
    explicit Deal(DealProgress progress) : now_(std::move(progress)) {}

    const DealProgress& progress() const { return now_; }

    /// The dealer, who calls first.
    Seat KoiZapochva() const { return now_.KoiZapochva; }
    /// The hands as they were dealt, before the sorting.
    const Hands& NachalniKarti() const { return now_.NachalniKarti; }
    const Hands& hands() const { return now_.hands; }
    const Hand& cardsOf(Seat seat) const { return now_.hands[seat]; }

    // The auction.

    /// Orders every hand: clubs, diamonds, hearts, spades, each from the 2 to the ace.
    void SortCards();

    const Auction& auction() const { return now_.auction; }

    /// Makes the call for the seat on turn, an illegal one becoming a pass, and answers what there is to show and send.
    std::optional<AuctionEntry> applyCall(Call call) { return now_.auction.apply(call); }

    // The play.

    /// Once the auction is settled: gives the lead to the declarer's left.
    void startPlay();
    bool playStarted() const { return now_.playStarted; }

    /// Throws while nothing has been bid.
    Contract contract() const { return now_.auction.contract().value(); }
    /// What the cards' codes go by: none until play has started.
    Trumps trumps() const { return now_.playStarted ? contract().trumps() : std::nullopt; }
    /// The opening lead has been made.
    bool dummyShown() const { return !now_.trick.empty() || hand() > 0; }

    const Trick& trick() const { return now_.trick; }
    /// The seat to play; while a complete trick lies on the table, its taker.
    Seat KoiENaRed() const;
    /// The number of tricks completed, and the side that took each.
    int hand() const { return static_cast<int>(now_.hand1.size()); }
    const std::vector<Side>& hand1() const { return now_.hand1; }
    int tricksOf(Side side) const;

    /// Whether the seat to play owes a card right now.
    bool awaitsCard() const { return now_.playStarted && hand() < kTricks && !now_.trick.complete(); }

    /// What the seat to play may play, in the order of its hand; nothing unless a card is awaited.
    std::vector<Card> legalCards() const;
    /// Whether `player` may now play that card, from his own hand or, as declarer, from the dummy's.
    bool ProverkaCursor(Seat player, Card card) const;
    /// The only legal card, when the seat to play has no choice.
    std::optional<Card> forcedCard() const;

    /// Plays the card for the seat to play; nothing if it is not one of the legal cards. The fourth card settles the
    /// trick, which stays on the table.
    std::optional<PlayedCard> playCard(Card card);

    /// Clears a complete trick away. Its taker leads the next.
    void Viziatka();

    // The outcome.

    /// The last trick has been cleared, or nobody has bid.
    bool finished() const { return now_.auction.passedOut() || (hand() == kTricks && now_.trick.empty()); }

    DealResult result() const;

    bool operator==(const Deal&) const = default;

private:
    void learnDeclarerFromLead(Card lead);

    DealProgress now_;
};

}  // namespace velmora::bridge
