#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/bridge/rules/rubber_sheet.h"
#include "games/bridge/rules/wording.h"

namespace velmora::bridge {

enum class Variant { Rubber = 1, Duplicate };

/// A duplicate match has this many boards, and goes on for as long as it is level.
inline constexpr int kBoards = 8;

/// An IMP balance as two columns: the leader's lead, and 0 for the other side.
constexpr PerSide<int> leadsOf(int balance) {
    return balance > 0 ? PerSide<int>{balance, 0} : PerSide<int>{0, -balance};
}

constexpr int balanceOf(PerSide<int> leads) {
    return leads.us != 0 ? leads.us : -leads.them;
}

struct BoardRow {
    /// Our lead in IMPs after this board; none for a board that has not been scored here.
    std::optional<int> balance;
    std::string text;

    bool operator==(const BoardRow&) const = default;
};

/// The board list of a duplicate match.
struct ImpSheet {
    /// The zone of the first board, from which the others follow.
    Zone fzone = Zone::None;
    /// A row for each board up to the last one scored.
    std::vector<BoardRow> result1;

    /// Our lead in IMPs; negative while we are behind.
    int impove() const;

    bool operator==(const ImpSheet&) const = default;
};

/// The score of a match. Whoever joins or watches fills the fields from what the host sends.
struct Match {
    Variant type = Variant::Rubber;
    Zone zone = Zone::None;
    /// The rubber has been won.
    bool Rubber = false;
    /// The duplicate boards begun, the one in play included.
    int BroiIgri = 0;
    RubberSheet rubber_result;
    ImpSheet imp_result;

    /// A deal begins where the cards are shuffled. On the first board, the side that does not deal is vulnerable.
    void beginDeal(Seat dealer);
    /// A deal begins in the zones that the host has sent.
    void beginDeal(Zone hostsZone, Zone fzone);

    /// Books a finished deal, once, and answers the text of its result.
    std::string score(const DealResult& deal, const Names& names, const Translate& text);

    /// The sheet's totals, or the leads in IMPs.
    PerSide<int> standing() const;

    /// None while the match goes on. A level rubber goes to the side that won its last game.
    std::optional<Side> winner() const;

    void InitNewGame() { *this = Match{type, Zone::None, false, 0, {}, {}}; }

    bool operator==(const Match&) const = default;
};

}  // namespace velmora::bridge
