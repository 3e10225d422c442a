#pragma once

#include <gmock/gmock.h>

#include "games/ludo/fixtures/boards.h"
#include "games/ludo/table/nssc.h"
#include "support/printers.h"
#include "support/scripted_random.h"
#include "support/table/table_rig.h"

namespace velmora::ludo::test {

inline constexpr QPointF kOwnDie{500, 400};
inline constexpr QPointF kPauseButton{686, 494};

/// Apart from the rig, because it must be there before it.
struct Dice {
    velmora::test::ScriptedRandom draws;
};

/// A Ludo client whose dice the test dictates. The user is ann.
class LudoRig : private Dice, public velmora::test::TableRig {
public:
    explicit LudoRig(Platform platform = Platform::Web);

    /// The next throws on this client.
    void willThrow(std::initializer_list<int> values);

    NSSC& offlineFrom(int starter);
    NSSC& hostFrom(int starter, const QStringList& others);
    /// Takes over a seat beside bob, a computer and eve, in that game. What that sends is left out of takeSent().
    NSSC& joinAt(const Game& game, Phase phase = Phase::Playing);

    void drag(QPointF from, QPointF to);
};

/// The position code of a pawn.
int codeOf(const NSSC& table, int seat, int pawn);

}  // namespace velmora::ludo::test
