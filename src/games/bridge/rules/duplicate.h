#pragma once

#include "games/bridge/rules/scoring.h"
#include "games/bridge/rules/zone.h"

namespace velmora::bridge {

/// No other table plays our boards, so a board is measured against the duty: what such cards are expected to score.
struct BoardScore {
    /// The declaring side, from whose point of view the rest is told. A passed-out board counts as theirs.
    Side side = Side::Them;
    /// Negative when it is the other side that was expected to score.
    int duty = 0;
    /// The points made; negative when the contract went down.
    int Izkarani = 0;
    int imps = 0;

    bool operator==(const BoardScore&) const = default;
};

/// The duty of a side with so many eight-card fits and high-card points.
int CalkZaduljenie(int fits, bool vulnerable, int points);

/// The board score of the declaring side. By the house rules a double neither multiplies the trick score nor makes
/// a game, and the higher part scores earn more than 50.
int CalcIzkarani(const Contract& contract, int tricks, bool vulnerable);

/// The IMPs for a difference in points, with its sign. The scale ends at 21.
int CalkImps(int difference);

BoardScore scoreBoard(const DealResult& deal, Zone zone);

}  // namespace velmora::bridge
