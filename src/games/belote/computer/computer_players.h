#pragma once

#include <optional>

#include "core/random.h"
#include "games/belote/computer/memory.h"
#include "games/belote/rules/deal.h"

namespace velmora::belote {

struct ChosenCard {
    /// A legal place in the hand of the seat to play.
    int place = 1;
    /// The rules of play named a card that may not be played, and the first legal one was taken instead.
    bool fallback = false;
};

/// The computer players of one table, for any of its seats. They only choose: the table makes the move, and a computer
/// seat claims everything that it can.
class ComputerPlayers {
public:
    /// Forgets the deal before.
    void newDeal() { memory_.newDeal(); }

    /// The bidding looks back at the last deal's match points, also those of an earlier match.
    void noteScore(const DealScore& score) { m_crez_ = score.m_crez; }

    /// To be called right after every card is played, whoever played it.
    void noteCard(const Deal& deal, PlayedBy player) {
        memory_.noteCard(deal.hands(), deal.trick(), deal.contract(), player);
    }

    /// The bid of the seat on turn.
    Bid Anonsi(const Deal& deal);

    /// The card of the seat to play. The deal must be awaiting one.
    ChosenCard Intelect(const Deal& deal, Random& random);

    const Memory& memory() const { return memory_; }

private:
    Memory memory_;
    std::optional<PerSide<int>> m_crez_;
};

}  // namespace velmora::belote
