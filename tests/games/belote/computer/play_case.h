#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "games/belote/computer/card_play.h"
#include "support/scripted_random.h"

namespace velmora::belote::test {

// The seat to play is always seat 3.
inline constexpr Seat kSelf{3};
inline constexpr Seat kNext{4};
inline constexpr Seat kPartner{1};
inline constexpr Seat kPrevious{2};

struct Bidder {
    Seat seat;
    Suit suit;
};

/// A moment of play and the card that it calls for. The partner holds every card that is not named.
struct PlayCase {
    const char* table;
    const char* hand;
    /// Empty where a rule should have no answer.
    const char* expected;

    const char* gone = "";
    const char* next = "";
    const char* previous = "";
    Seat declarer = kSelf;
    /// A suit that was bid before the contract.
    std::optional<Bidder> bid;
    /// The suits that the next seat is thought to lack, and those that the partner has asked for, as in "CH".
    std::string_view nextLacks;
    std::string_view asked;
    LeadTactic tactic = LeadTactic::Undecided;
    /// The one number drawn; 0 if none may be.
    int draw = 0;
};

/// The table that a case describes.
struct PlayTable {
    PlayTable(Contract contract, const PlayCase& setUp);

    Situation situation() { return {hands, auction, trick, memory, random}; }

    Hands hands;
    Auction auction{kOwnSeat};
    Trick trick;
    Memory memory;
    velmora::test::ScriptedRandom random;
};

using Rule = std::function<Choice(const Situation&)>;

void expectChoices(Contract contract, const Rule& rule, std::initializer_list<PlayCase> cases);

inline void expectPlays(Contract contract, std::initializer_list<PlayCase> cases) {
    expectChoices(contract, chooseCard, cases);
}

}  // namespace velmora::belote::test
