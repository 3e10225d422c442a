/*
 * Picks the computer's card by passing one Situation to a lead or an answer function, depending on
 * whether the trick is empty; any phase but TalonOpen counts as closed.
 */
#include "games/santase/computer/computer_player.h"

#include "games/santase/computer/answers.h"
#include "games/santase/computer/leads.h"

namespace velmora::santase {
namespace {

Card choose(const Situation& s) {
    const bool open = s.position.Faza == Phase::TalonOpen;
    if (s.position.trick.empty()) return open ? leadWithOpenTalon(s) : leadWithClosedTalon(s);
    return open ? answerWithOpenTalon(s) : answerWithClosedTalon(s);
}

}  // namespace

int IntelectBoia(const Position& position) {
    const Situation situation(position);
    return PuskCard(situation.own, choose(situation));
}

}  // namespace velmora::santase
