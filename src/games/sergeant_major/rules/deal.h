#pragma once

#include <optional>
#include <vector>

#include "games/sergeant_major/rules/card_draw.h"
#include "games/sergeant_major/rules/declaration.h"
#include "games/sergeant_major/rules/talon_exchange.h"
#include "games/sergeant_major/rules/trick.h"

namespace velmora::sergeant_major {

inline constexpr int kTricks = kHandSize;

/// What a deal is waiting for. A passed deal goes no further.
enum class Stage { Declaration, Passed, Draw, Exchange, Play };

/// For each seat, the suits that it has failed to follow.
using Voids = PerPlayer<PerSuit<bool>>;

/// How far a deal has come, for whoever joins it half way.
struct DealProgress {
    /// The declarer.
    Seat KoiZapochva;
    Stage stage = Stage::Declaration;
    /// The declaration; a pass also while there is none.
    Declaration Naddavane = Declaration::Pass;
    /// The results that this deal's draw settles: those of the deal before, or zeros at no trump.
    Results LastResult;
    Hands hands;
    Talon talon;
    /// The trumps, once they have been sorted to the end and go by their trump codes.
    Trumps coding;
    Trick trick;
    /// The taker of the trick that still lies on the table.
    std::optional<Seat> strelka;
    /// Tricks completed.
    int hand = 0;
    /// Each seat's tricks so far, less its target.
    Results m_rez;

    bool operator==(const DealProgress&) const = default;
};

/// One deal, from the shuffle to the last trick. It knows nothing of time, nor of who makes a seat's moves.
///
/// The steps are: sortDealt; declare; the takers' requests and StartChangeCards; the swaps with the talon; startPlay;
/// then for each trick playCard three times, Strelka and InitVziatka. A step out of its turn changes nothing.
class Deal {
public:
    Deal(const Deck& deck, Seat KoiZapochva, const Results& LastResult);

    /// Goes on from there, without the draw requests, voids and known cards of what came before.
    explicit Deal(DealProgress progress);

    const DealProgress& progress() const { return now_; }
    Stage stage() const { return now_.stage; }

    /// The declarer, who also leads the first trick.
    Seat KoiZapochva() const { return now_.KoiZapochva; }
    const Hands& hands() const { return now_.hands; }
    const Hand& cardsOf(Seat seat) const { return now_.hands[seat]; }
    const Talon& talon() const { return now_.talon; }

    /// The card in a slot, 1 to 52.
    std::optional<Card> k(int slot) const;

    // The declaration.

    /// Orders the three hands once they have been dealt.
    void sortDealt();

    /// False if the deal already has its declaration.
    bool declare(Declaration declaration);
    /// The declaration; a pass also while there is none.
    Declaration Naddavane() const { return now_.Naddavane; }
    Trumps trumps() const { return trumpsOf(now_.Naddavane); }

    /// Orders the hands and the talon with the trumps last. Only a declarer needs this before play starts.
    void sortForTrumps();

    // The card draw.

    /// What the draw depends on; nothing unless a suit has been declared.
    std::optional<DrawTerms> drawTerms() const;
    /// Whether the seat may draw in this deal.
    bool isTaker(Seat seat) const { return trumps() && now_.LastResult[seat] > 0; }

    /// Sets one count of a taker's requests. It may come before the declaration does: it is judged only at the draw.
    void request(Seat taker, Suit suit, Seat victim, int count);
    /// The taker has no more requests.
    void closeRequests(Seat taker) { GCPL_[taker] = true; }
    /// Sets all of a taker's requests, and closes them.
    void request(Seat taker, const DrawRequests& requests);

    /// Whether the seat's requests have been closed.
    bool GCPL(Seat seat) const { return GCPL_[seat]; }
    bool requestsComplete() const;
    /// The requests still to be carried out, as far as the rules grant them.
    PerPlayer<DrawRequests> ChCards() const;

    /// Makes the draws, if there are any, and opens the talon exchange. The hands are not sorted again.
    void StartChangeCards();

    // The talon exchange.

    /// False, and nothing changes, unless the declarer holds the one card and the talon the other.
    bool swapWithTalon(Swap swap);
    /// The net swaps made so far.
    std::vector<Swap> smiana_talon() const;
    /// The deal as the other clients have it: they hear of no swap until the exchange is over.
    DealProgress publicProgress() const;

    // The play.

    /// Ends the exchange and orders all the cards.
    void startPlay();

    const Trick& trick() const { return now_.trick; }
    /// The seat to play; before play, the declarer.
    Seat KoiENaRed() const { return now_.trick.KoiENaRed(); }
    /// The number of tricks completed.
    int hand() const { return now_.hand; }

    /// Whether the seat to play owes a card right now.
    bool awaitsCard() const { return stage() == Stage::Play && now_.hand < kTricks && !now_.trick.complete(); }

    /// The cards that the seat to play may play, in its hand's order; none unless a card is awaited.
    std::vector<Card> legalCards() const;
    /// Whether `seat` may now play that card.
    bool ProverkaCursor(Seat seat, Card card) const { return seat == KoiENaRed() && holds(legalCards(), card); }
    /// The only legal card, when the seat to play has no choice.
    std::optional<Card> forcedCard() const;

    /// Plays the card for the seat to play and answers the slot that it left; nothing if no card is awaited or the
    /// seat does not hold it. Legality is not asked: the other clients have already played what a remote player sent.
    std::optional<int> playCard(Card card);

    /// Judges a complete trick, once: counts it for its taker, and answers him.
    std::optional<Seat> Strelka();
    /// The taker of the judged trick, while it lies on the table.
    std::optional<Seat> strelka() const { return now_.strelka; }
    /// Gathers the judged trick. Its taker leads the next.
    void InitVziatka();

    /// The voids shown in the gathered tricks.
    const Voids& NiamaBoia() const { return NiamaBoia_; }
    /// The cards seen in the draw and not yet gathered in a trick. One that has moved on since is still listed.
    const std::vector<SureCard>& SureCards() const { return SureCards_; }

    // The outcome.

    /// The last trick has been gathered.
    bool finished() const { return now_.hand == kTricks && now_.trick.empty(); }
    /// Each seat's tricks so far, less its target.
    const Results& m_rez() const { return now_.m_rez; }

    bool operator==(const Deal&) const = default;

private:
    void openExchange();

    DealProgress now_;
    PerPlayer<DrawRequests> asked_;
    PerPlayer<bool> GCPL_;
    Hand handBeforeExchange_;
    Talon talonBeforeExchange_;
    Voids NiamaBoia_;
    std::vector<SureCard> SureCards_;
};

}  // namespace velmora::sergeant_major
