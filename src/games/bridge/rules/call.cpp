/*
 * Converts calls to the numbers sent and sounded, and to words and back. parseCall has no grammar
 * of its own: it searches the codes through callFromEntry and toString, so it accepts just the
 * words that toString writes.
 */
#include "games/bridge/rules/call.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

namespace velmora::bridge {
namespace {

constexpr int kDoubleCode = 100;
constexpr int kRedoubleCode = 200;

Call parseCall(const std::string& word) {
    for (int code = 0; code <= kRedoubleCode; ++code) {
        if (toString(callFromEntry(code)) == word) return callFromEntry(code);
    }
    throw std::invalid_argument("not a call: " + word);
}

}  // namespace

int AuctionEntry::code() const {
    // Seat number 2 bidding 3NT gives 2035, and doubling gives 2100.
    const int caller = seat.number() * 1000;
    if (const auto bid = call.bid()) return caller + bid->code();
    if (call == kPass) return caller;
    return caller + (call == kDouble ? kDoubleCode : kRedoubleCode);
}

Call callFromEntry(int code) {
    switch (code % 1000 / 100 * 100) {
        case kDoubleCode: return kDouble;
        case kRedoubleCode: return kRedouble;
        default: break;
    }
    // 2035 leaves level 3 and denomination 5, which is 3NT; 0 or 300 fails the check and becomes a
    // pass.
    const auto bid = Bid::checked(code % 1000 / 10, code % 10);
    return bid ? Call(*bid) : kPass;
}

int voiceOf(Call call) {
    // Bids run from 31 for 1C to 77 for 7NT, clear of the numbers below.
    if (const auto bid = call.bid()) return 20 + bid->nameCode();
    if (call == kPass) return 2;
    return call == kDouble ? 9 : 10;
}

std::string toString(Call call) {
    constexpr std::array kLetters{"C", "D", "H", "S", "NT"};
    if (const auto bid = call.bid()) return std::to_string(bid->level) + kLetters.at(number(bid->denomination) - 1);
    if (call == kPass) return "P";
    return call == kDouble ? "X" : "XX";
}

std::ostream& operator<<(std::ostream& out, Call call) {
    return out << toString(call);
}

std::vector<Call> parseCalls(std::string_view text) {
    std::vector<Call> calls;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) calls.push_back(parseCall(word));
    return calls;
}

}  // namespace velmora::bridge
