#pragma once

#include <vector>

#include "games/sergeant_major/rules/deal.h"

namespace velmora::sergeant_major {

inline constexpr int kDealsInMatch = 15;

/// What one deal of a match hands on to the next. A passed deal hands on nothing but the used pass.
class Match {
public:
    explicit Match(Seat firstDeclarer = kOwnSeat) : KoiZapochva_(firstDeclarer) {}

    /// The number of the deal that is being played, or is next; 16 once the match is over.
    int brgame() const { return played_ + 1; }
    bool over() const { return played_ >= kDealsInMatch; }

    /// The declarer of that deal.
    Seat KoiZapochva() const { return KoiZapochva_; }
    /// A client is told the declarer by its table host.
    void setDeclarer(Seat seat) { KoiZapochva_ = seat; }
    /// For a user who must deal before he was ever told the declarer: finds him by the contracts made so far.
    void resumeRotation();

    /// Starts that deal, or starts it again after a pass.
    Deal deal(const Deck& deck) const { return {deck, KoiZapochva_, LastResult_}; }

    /// What the seat has declared in this match.
    const UsedDeclarations& Obiavi(Seat seat) const { return Obiavi_[seat]; }
    /// A user who takes over a seat is told what has been used.
    void setUsed(Seat seat, Declaration declaration, bool used) { Obiavi_[seat][declaration] = used; }

    /// Makes the declaration and uses it up. False if the deal already has one. Whether it was still open is not asked:
    /// a watcher cannot know, and every client must go on alike.
    bool declare(Deal& deal, Declaration declaration);

    /// Counts a played deal. The next seat declares, and draws are made by these results.
    void countDeal(const Results& results);

    /// Starts the next match. The declarers go on in their turn.
    void InitNewGame() { *this = Match(KoiZapochva_); }

    bool operator==(const Match&) const = default;

private:
    Seat KoiZapochva_;
    int played_ = 0;
    Results LastResult_;
    PerPlayer<UsedDeclarations> Obiavi_;
};

/// The seats with the highest total, lowest seat first.
std::vector<Seat> winners(const Results& totals);

/// A share of the top counts as a win.
bool wins(Seat seat, const Results& totals);

}  // namespace velmora::sergeant_major
