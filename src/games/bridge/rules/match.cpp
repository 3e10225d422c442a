/*
 * Carries a match from deal to deal, as a rubber or as duplicate boards. beginDeal settles the
 * zone and counts the board, score books the result, and winner then tells whether the match is
 * over.
 */
#include "games/bridge/rules/match.h"

#include <algorithm>

namespace velmora::bridge {

int ImpSheet::impove() const {
    int balance = 0;
    // A row without a balance leaves the previous one standing.
    for (const BoardRow& row : result1) balance = row.balance.value_or(balance);
    return balance;
}

void Match::beginDeal(Seat dealer) {
    if (type == Variant::Rubber) return;
    // A new match has no first zone yet, nor has a host who took his seat after the last board.
    const Zone fzone = imp_result.fzone == Zone::None ? firstBoardsZone(BroiIgri + 1, dealer) : imp_result.fzone;
    // The board is counted only in the other overload, hence the + 1 here.
    beginDeal(zoneOfBoard(BroiIgri + 1, fzone), fzone);
}

void Match::beginDeal(Zone hostsZone, Zone fzone) {
    zone = hostsZone;
    imp_result.fzone = fzone;
    if (type == Variant::Duplicate) ++BroiIgri;
}

std::string Match::score(const DealResult& deal, const Names& names, const Translate& text) {
    if (type == Variant::Rubber) {
        if (const auto winner = rubber_result.PisaneRubber(deal, zone)) {
            // Must be read before the zone changes: a winner who was already vulnerable has just
            // won a second game.
            Rubber = vulnerable(*winner, zone);
            zone = withVulnerable(*winner, zone);
        }
        return resultText(deal, names, text);
    }
    const BoardScore board = scoreBoard(deal, zone);
    const int balance = imp_result.impove() + (board.side == Side::Us ? board.imps : -board.imps);
    // Boards not scored here get empty rows, and at least one row is kept for back().
    imp_result.result1.resize(std::max(BroiIgri, 1));
    imp_result.result1.back() = {balance, boardText(board, names, text)};
    return resultText(deal, names, text) + boardLines(board, text);
}

PerSide<int> Match::standing() const {
    return type == Variant::Rubber ? rubber_result.totals() : leadsOf(imp_result.impove());
}

std::optional<Side> Match::winner() const {
    const auto& boards = imp_result.result1;
    const bool boardsPlayed = BroiIgri >= kBoards && std::ssize(boards) >= BroiIgri && boards.back().balance;
    if (type == Variant::Rubber ? !Rubber : !boardsPlayed) return std::nullopt;
    const auto [us, them] = standing();
    if (us != them) return us > them ? Side::Us : Side::Them;
    // A level duplicate match has no winner yet and goes on.
    return type == Variant::Rubber ? rubber_result.winnerOfLastGame() : std::nullopt;
}

}  // namespace velmora::bridge
