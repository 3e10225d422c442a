#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "games/belote/rules/announcements.h"
#include "games/belote/rules/auction.h"
#include "games/belote/rules/deck.h"
#include "games/belote/rules/scoring.h"
#include "games/belote/rules/trick.h"

namespace velmora::belote {

inline constexpr int kTricks = kHandSize;

/// What a player says with a card. A claim to something that the seat does not have is ignored.
struct Claims {
    bool belote = false;
    /// Which of its announcements the seat declares. Only the first trick asks; the others are lost.
    std::array<bool, kAnnouncementSlots> terci{};

    /// What a computer player says.
    static constexpr Claims everything() { return {true, {true, true}}; }

    bool operator==(const Claims&) const = default;
};

/// A card that has gone to the table, with what there is to show, voice and send for it.
struct PlayedCard {
    Seat seat;
    Card card;
    /// The claims that held.
    Claims declared;
    std::vector<AnnouncementLabel> labels;
};

/// How far a deal has come, for whoever joins it half way.
struct DealProgress {
    Seat KoiZapochva;
    Auction auction{kOwnSeat};
    bool playStarted = false;
    Hands hands;
    Trick trick;
    /// The taker of the trick that still lies on the table.
    std::optional<Seat> strelka;
    /// Tricks completed.
    int hand = 0;

    bool operator==(const DealProgress&) const = default;
};

/// One deal, from the shuffle to the last trick. It knows nothing of time, nor of who makes a seat's moves.
///
/// The steps are: sortForBidding; applyBid until the auction is over; startPlay; then for each trick playCard four
/// times, Strelka and InitVziatka; score. A step out of its turn changes nothing.
class Deal {
public:
    /// Every seat holds all its eight cards from the start. `KoiZapochva` bids first and leads the first trick.
    Deal(const Deck& deck, Seat KoiZapochva);

    /// Goes on from there, without the declarations, points and trick log of what came before.
    explicit Deal(DealProgress progress) : now_(std::move(progress)) {}

    const DealProgress& progress() const { return now_; }

    /// The seat that starts the deal.
    Seat KoiZapochva() const { return now_.KoiZapochva; }
    const Hands& hands() const { return now_.hands; }
    const Hand& cardsOf(Seat seat) const { return now_.hands[seat]; }

    // The bidding.

    /// Orders the first five cards of every hand.
    void sortForBidding();

    const Auction& auction() const { return now_.auction; }

    /// Makes the bid for the seat on turn. False, and nothing changes, if that seat may not say it.
    bool applyBid(Bid bid) { return now_.auction.apply(bid); }

    // The play.

    /// Once the auction is settled: finds the announcements and orders the hands for the contract.
    void startPlay();
    bool playStarted() const { return now_.playStarted; }

    /// Throws while nothing has been bid.
    Contract contract() const { return now_.auction.Naddavane().value(); }

    const Trick& trick() const { return now_.trick; }
    /// The seat to play.
    Seat KoiENaRed() const { return now_.trick.KoiENaRed(); }
    /// The number of tricks completed.
    int hand() const { return now_.hand; }

    /// Whether the seat to play owes a card right now.
    bool awaitsCard() const { return now_.playStarted && now_.hand < kTricks && !now_.trick.complete(); }

    /// The places that the seat to play may play from, ascending; none unless a card is awaited.
    std::vector<int> legalPlaces() const;
    /// Whether `seat` may now play the card at that place.
    bool ProverkaCursor(Seat seat, int place) const;
    /// The place of the only legal card, when the seat to play has no choice.
    std::optional<int> forcedPlace() const;

    /// Whether the seat to play could claim a belote with the card at that place.
    bool bringsBelote(int place) const;
    /// The announcements that the seat can still declare: none once it has played its first card.
    const Announcements& PTerci(Seat seat) const { return undeclared_[seat]; }

    /// Plays the card at that place for the seat to play; nothing if no card is awaited or the place is empty.
    /// Legality is not asked: the other clients have already played whatever a remote player sent.
    std::optional<PlayedCard> playCard(int place, Claims claims = {});

    /// Judges a complete trick, once: counts it, books its points and answers its taker.
    std::optional<Seat> Strelka();
    /// The taker of the judged trick, while it lies on the table.
    std::optional<Seat> strelka() const { return now_.strelka; }
    /// Gathers the judged trick. Its taker leads the next.
    void InitVziatka();

    /// Whether the seat has declared a belote in the trick on the table.
    bool beloteShown(Seat seat) const { return beloteShown_[seat]; }
    /// The seat's announcement labels, which stay until the first trick is gathered.
    std::vector<AnnouncementLabel> labelsShown(Seat seat) const;

    // The outcome.

    /// The last trick has been gathered.
    bool finished() const { return now_.hand == kTricks && now_.trick.empty(); }

    /// The trick log: every card in the order of play, and the taker of each trick.
    const std::vector<Card>& kd() const { return played_; }
    const std::vector<Seat>& vz() const { return takers_; }

    const Takings& takings() const { return takings_; }

    /// The reckoning of the finished deal, given the points that hang from earlier ones.
    DealScore score(int Visiashti) const { return scoreDeal(takings_, now_.auction.standing().value(), Visiashti); }

    bool operator==(const Deal&) const = default;

private:
    std::optional<Card> cardToPlay(int place) const;
    void declareAnnouncements(PlayedCard& played, const Claims& claims);

    DealProgress now_;
    PerPlayer<Announcements> undeclared_;
    PerPlayer<bool> beloteShown_;
    Takings takings_;
    std::vector<Card> played_;
    std::vector<Seat> takers_;
};

}  // namespace velmora::belote
