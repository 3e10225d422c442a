#pragma once

#include "games/sergeant_major/rules/deal.h"
#include "games/sergeant_major/view/start_button.h"

namespace velmora::sergeant_major {

/// How far a deal has come, in order. Between the dealing and the play it moves on by at most one a tick.
enum class Phase {
    Dealing,
    Dealt,  ///< The last card is in the air.
    Sorted,
    TargetsShown,
    DeclarationDue,
    Declaring,  ///< The declarer has been asked.
    Passed,     ///< Until the cards are dealt again.
    Declared,
    Requests,   ///< The takers say what they draw.
    DrawAlert,  ///< The user is being told what is drawn from him.
    Drawn,
    OwnExchange,
    OthersExchange,
    Play,
    Results,       ///< The score windows are open.
    AwaitingNext,  ///< Online: until every seat is ready for the next deal.
};

/// The user's talon exchange, as the pointer has left it.
struct ExchangeInput {
    /// The index of the talon card that he has picked.
    std::optional<int> SelectT;
    ButtonLook StartButtonView = ButtonLook::Normal;
    bool mousedown = false;
};

/// The exchange of a declarer at another client. It may arrive before this client knows the trumps, so it is kept in
/// the wire's codes.
struct HeardExchange {
    /// The card put into the talon and the card taken, for each swap.
    std::vector<std::pair<int, int>> smiana_talon;
    /// Its end mark has arrived.
    bool talon_ready = false;
};

/// All that lasts for one deal: the next starts from a fresh one.
struct DealState {
    /// Counts the deals on this client, so that a box that is answered late can tell that its deal is gone.
    int number = 0;
    Phase Faza = Phase::Dealing;
    /// Nothing on a client to which the host has not sent all the cards yet.
    std::optional<Deal> deal;
    /// The codes of the shuffled cards, as far as they have arrived.
    std::vector<int> codes;
    /// How many cards have left the deck.
    int cardsOut = 0;

    int ticksSincePass = 0;
    /// The window for the user's draw requests is open.
    bool userDraws = false;
    ExchangeInput input;
    HeardExchange heard;
    /// The deal has its row in the match.
    bool counted = false;
    /// The match that it ended is recorded.
    bool matchRecorded = false;
};

}  // namespace velmora::sergeant_major
