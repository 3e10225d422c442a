/*
 * Builds the texts for a deal's result, a board, a zone and the rows of the rubber sheet, without
 * keeping state. Words go through the caller's translator piece by piece, while numbers and player
 * names are joined in as they are. A sheet row starts from an integer code, which is decoded
 * first; a code that cannot be decoded gives an empty string.
 */
#include "games/bridge/rules/wording.h"

#include <array>
#include <cstdlib>

#include "games/bridge/rules/rubber_line.h"

namespace velmora::bridge {
namespace {

using namespace rubber_line;
using std::to_string;

// Seat 1 stands for Us and seat 2 for the other side; partnerOf finds the second name, so the
// order within a pair is fixed.
std::string namesOf(Side side, const Names& names) {
    const Seat first(side == Side::Us ? 1 : 2);
    return names[first] + "/" + names[partnerOf(first)];
}

std::string bidText(Bid bid, const Translate& text) {
    constexpr std::array kOne{"Club", "Diamond", "Heart", "Spade", "No Trump"};
    constexpr std::array kMany{"Clubs", "Diamonds", "Hearts", "Spades", "No Trump"};
    // Denominations count from 1 in the order of the arrays above, hence the - 1; at() throws for
    // a number outside them. Only level 1 takes the singular: "1 Heart", but "2 Hearts".
    return to_string(bid.level) + " " + text((bid.level == 1 ? kOne : kMany).at(number(bid.denomination) - 1));
}

// Plain would come out as "redoubled", so callers must rule it out first.
std::string stakeText(Stake stake, const Translate& text) {
    return text(stake == Stake::Doubled ? "doubled" : "redoubled");
}

/// "2 overtricks", or for a contract that went down, "2 tricks".
std::string surplusText(int surplus, const Translate& text) {
    if (surplus > 0) return to_string(surplus) + " " + text(surplus == 1 ? "overtrick" : "overtricks");
    return to_string(-surplus) + " " + text(surplus == -1 ? "trick" : "tricks");
}

std::string outcomeText(int surplus, const Translate& text) {
    if (surplus == 0) return text("Made the contract");
    return text(surplus > 0 ? "Made" : "Were set by") + " " + surplusText(surplus, text);
}

std::string oddTricksText(const OddTricks& tricks, const Translate& text) {
    // surplusText drops the sign, so a defeat needs this lead-in: -2 alone would read just "2
    // tricks".
    std::string line = tricks.surplus < 0 ? text("Bonus for defeating contract by") + " " : "";
    line += surplusText(tricks.surplus, text);
    if (tricks.vulnerable) line.append(" ,").append(text("vulnerable"));
    if (tricks.stake != Stake::Plain) line.append(" ,").append(stakeText(tricks.stake, text));
    return line;
}

}  // namespace

std::string resultText(const DealResult& deal, const Names& names, const Translate& text) {
    const std::string head = text("Contract") + ":";
    // Must come before the call of surplus(), which throws when there is no contract.
    if (!deal.contract) return head + text("Pass") + "\n ";
    const std::string side = namesOf(deal.contract->side(), names);
    return head + bidText(deal.contract->bid, text) + " " + text("said by") + " " + side + "\n" + side + " " +
           outcomeText(deal.surplus(), text);
}

std::string boardLines(const BoardScore& score, const Translate& text) {
    const auto line = [&](std::string_view key, int value) {
        return std::string("\n").append(text(key)) + ":" + to_string(value);
    };
    // With abs, a loss of one (-1) takes the singular as well.
    return line("Duty", score.duty) + line("Made", score.Izkarani) + line("Write", score.imps) + " " +
           text(std::abs(score.imps) == 1 ? "Imp" : "Imps");
}

std::string boardText(const BoardScore& score, const Names& names, const Translate& text) {
    return namesOf(score.side, names) + " " + text("Made") + ": " + to_string(score.imps) + " " + text("Imps");
}

std::string zoneText(Zone zone, const Translate& text) {
    if (zone == Zone::None) return text("None");
    if (zone == Zone::Both) return text("N/S") + "  " + text("E/W");
    return text(zone == Zone::Us ? "N/S" : "E/W");
}

std::string textBelowLine(int code, const Translate& text) {
    const auto made = MadeContract::fromCode(code);
    if (!made) return {};
    std::string line = bidText(made->bid, text);
    if (made->stake != Stake::Plain) line.append(" (").append(stakeText(made->stake, text)).append(")");
    return line + " " + text("Made");
}

std::string textAboveLine(int code, const Translate& text) {
    const auto bonus = [&](std::string_view key) {
        return text("Bonus for made") + " " + text(key) + " " + text("Contract");
    };
    switch (code) {
        case kRubberBonus: return text("Rubber Bonus");
        case kSmallSlam: return bonus("Small slam");
        case kGrandSlam: return bonus("Giant slam");
        case kSmallSlam + 1:
        // The code after a slam's is the same slam made vulnerable. One step back lands on the
        // plain slam's case, so the recursion goes just one level deep.
        case kGrandSlam + 1: return textAboveLine(code - 1, text) + "," + text("vulnerable");
        case kMadeDoubled: return bonus("doubled");
        case kMadeRedoubled: return bonus("redoubled");
        case kHonours: return text("Honour bonus");
        default: break;
    }
    // Reached only by codes that the switch does not name, so a named code is never read as odd
    // tricks.
    const auto tricks = OddTricks::fromCode(code);
    return tricks ? oddTricksText(*tricks, text) : std::string();
}

}  // namespace velmora::bridge
