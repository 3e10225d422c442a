#pragma once

#include "games/santase/rules/hand.h"
#include "games/santase/rules/seats.h"

namespace velmora::santase {

/// The deal points that win a deal.
inline constexpr int kWinningPoints = 66;

/// How far a deal has come. The values are those of the watch state.
enum class Phase {
    Dealing = 1,
    TalonOpen,    ///< Any card may be played, and both seats draw after a trick.
    TalonClosed,  ///< Closed or used up: nobody draws, and a lead must be answered strictly.
};

/// The values are their points.
enum class Marriage { Twenty = 20, Forty = 40 };

/// A deal at one moment, and what the rules allow in it.
struct Position {
    Phase Faza = Phase::Dealing;
    Suit Naddavane = Suit::Clubs;  ///< The trumps.

    PerPlayer<Hand> hands;
    std::vector<Card> talon;     ///< Its face-down cards, from the top.
    std::optional<Card> faceUp;  ///< The trump that is drawn last.
    std::optional<Seat> close;   ///< The seat that closed the talon.

    Seat KoiZapochva;             ///< The seat that started the deal.
    Seat KoiPuskaParvi;           ///< The seat that leads this trick.
    std::vector<Card> trick;      ///< The lead, then the answer.
    std::optional<Seat> strelka;  ///< The taker of the trick, until it is gathered.
    int hand = 0;                 ///< The tricks that have a taker.

    PerPlayer<int> m_rez;                ///< The deal points.
    PerPlayer<bool> kapo{{true, true}};  ///< The seat has taken no trick.

    /// The seat that plays next, or has played last to a complete trick.
    Seat KoiENaRed() const { return trick.empty() ? KoiPuskaParvi : opponentOf(KoiPuskaParvi); }
    /// The seat's card in the trick.
    std::optional<Card> Ppuska(Seat seat) const;
    /// The cards of a hand when a trick begins. A trick that has its taker is over.
    int player_cards() const;
    Card trumpNine() const { return {Naddavane, Rank::Nine}; }

    /// A seat has 66, even in the middle of a trick, or no cards are left.
    bool finished() const;
    bool awaitsCard() const { return Faza != Phase::Dealing && trick.size() < 2 && !finished(); }

    /// The places from which the seat on turn may play; none unless a card is awaited.
    std::vector<int> legalPlaces() const;
    /// Whether the seat may play the card at this place now.
    bool ProverkaCursor(Seat seat, int place) const;
    /// Once nobody draws: the place of the last card, or of the only one of the suit that was led.
    std::optional<int> forcedPlace() const;
    /// The marriage that the seat on turn would announce with this card.
    std::optional<Marriage> Check2040(Card card) const;

    /// The talon can be exchanged with or closed only after the first four tricks.
    bool talonInReach() const { return Faza == Phase::TalonOpen && hand >= 1 && hand <= 4; }
    /// The seat holds the nine of trumps.
    bool CheckChange24(Seat seat) const { return holds(hands[seat], trumpNine()); }
    bool mayExchange(Seat seat) const { return mayTouchTalon(seat) && CheckChange24(seat); }
    /// Whoever holds the nine must exchange it first.
    bool mayClose(Seat seat) const { return mayTouchTalon(seat) && !CheckChange24(seat); }

    /// Whether play can have led here, as far as the cards tell.
    bool plausible() const;

    bool operator==(const Position&) const = default;

private:
    bool mayTouchTalon(Seat seat) const;
};

}  // namespace velmora::santase
