/*
 * Builds Ludo tables for tests, offline, as host or as a joiner, and feeds the dice from a list.
 * Throws are drawn in the order in which they were added, so the draw for the starter goes in
 * before the table opens.
 */
#include "ludo_rig.h"

namespace velmora::ludo::test {

LudoRig::LudoRig(Platform platform) : TableRig({.build = {.platform = platform}, .random = &draws}) {}

void LudoRig::willThrow(std::initializer_list<int> values) {
    for (const int value : values) draws.add(value);
}

// The first game is started by the seat after the one that is drawn.
NSSC& LudoRig::offlineFrom(int starter) {
    // Three seats on among four is one seat back: for starter 1 the draw is 4.
    draws.add(Seat(starter).next(kPlayers, kPlayers - 1).number());
    return offline<NSSC>();
}

NSSC& LudoRig::hostFrom(int starter, const QStringList& others) {
    draws.add(Seat(starter).next(kPlayers, kPlayers - 1).number());
    return host<NSSC>(others);
}

NSSC& LudoRig::joinAt(const Game& game, Phase phase) {
    NSSC& table = join<NSSC>();
    StateWriter state;
    state.put(QString("bob"), QString("Computer4"), QString("eve"));
    for (const int item : joinItems({phase, game}, kOwnSeat)) state.put(item);
    feed("$|w|" + state.text() + "|$|c|2|");
    takeSent();
    return table;
}

void LudoRig::drag(QPointF from, QPointF to) {
    press(from);
    hover(to);
    release(to);
    advance(250ms);
}

int codeOf(const NSSC& table, int seat, int pawn) {
    // value() throws for a number that names no pawn.
    const Pawn which = checkedPawn(pawn).value();
    return positionCode(table.game().board().PPos(Seat(seat), which), Seat(seat), which);
}

}  // namespace velmora::ludo::test
