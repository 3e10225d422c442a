/*
 * Works out what a heard call tells about the caller's hand. meaningOf settles a pass at once and
 * otherwise wraps the call in a Said, where a double or redouble takes on the highest bid before
 * it. The readers then try it in turn, and the first to return a Meaning decides, so readings tied
 * to a situation come before the general ones for suits and sign-offs. Responses are read against
 * the partner's picture, so calls have to be taken in auction order, each written into the
 * pictures before the next is read.
 */
#include "games/bridge/computer/bidding/reading.h"

#include "games/rules/first_of.h"

namespace velmora::bridge::bidding {
namespace {

/// Nothing lets the next rule read the call.
using Reading = std::optional<Meaning>;

/// A bid as it was made, or the bid that a double or redouble stands for.
struct Said : HeardCall {
    Bid bid;
    /// None for no trump.
    std::optional<Suit> suit;
    bool byDouble = false;

    /// That very bid, not its double.
    bool made(Bid wanted) const { return bid == wanted && !byDouble; }
    bool over(Bid other) const { return before.BestAnons > other; }
    /// For a two-level suit bid: the one level would have done, or was the opponents' very bid.
    bool jump() const { return !over(at(1, suit.value())); }
};

Meaning shows(int points) {
    return Meaning().points(points);
}

Meaning shows(Opening opening) {
    return shows(static_cast<int>(opening));
}

Meaning showsSuit(int points, Suit suit) {
    return shows(points).length(4, suit);
}

Meaning raisedToGame(int points, Suit suit) {
    return shows(points).length(isMajor(suit) ? 4 : 5, suit).signOff();
}

Reading readSuitOpening(const Said& c, Suit suit) {
    // No club length is shown, because one club is also opened on 11 points without clubs.
    if (c.bid == kOneClub) return shows(Opening::OneClub);
    if (c.bid.level == 1) return shows(Opening::OneOfASuit).length(4, suit);
    // Two hearts over one heart or less is strong (18 points); over one spade it is an overcall
    // (13).
    if (c.bid.level == 2) return shows(c.jump() ? Opening::StrongTwo : Opening::OneOfASuit).length(4, suit);
    if (c.made(at(3, suit))) return shows(Opening::Preempt).length(6, suit);
    // Comes before the general four-level reading, which four of a major would otherwise reach. No
    // points are set, so in a new deal readResponse later finds no matching case.
    if (c.made(gameIn(suit))) return Meaning().length(isMajor(suit) ? 9 : 11, suit).signOff();
    if (c.made(at(4, suit))) return Meaning().length(9, suit);
    return std::nullopt;
}

Reading readOpening(const Said& c) {
    if (!c.before.Otkrivane) return std::nullopt;
    if (c.suit) return readSuitOpening(c, *c.suit);
    const auto unlessOver = [&](Bid bid, Opening opening) {
        // One no trump shows 16 as an opening or over one club, but 17 over one diamond or more.
        return shows(c.over(bid) ? Opening::NoTrumpOvercall : opening);
    };
    if (c.bid == noTrump(1)) return unlessOver(kOneClub, Opening::OneNoTrump);
    if (c.bid == noTrump(2)) return unlessOver(noTrump(1), Opening::TwoNoTrump);
    if (c.made(noTrump(3))) return unlessOver(noTrump(2), Opening::ThreeNoTrump);
    if (c.made(noTrump(6))) return shows(Opening::SixNoTrump);
    return std::nullopt;
}

Reading readWeakJump(const Said& c) {
    if (!c.before.otgovor1 || c.over(at(1, Suit::Spades))) return std::nullopt;
    // Four cards already shown make this a raise, which is left to readResponse. One club shows
    // none, so three clubs over it still counts as a weak jump.
    if (!c.suit || c.partner.MinBroi[*c.suit] >= 4) return std::nullopt;
    if (c.bid.level == 3) return shows(6).length(6, *c.suit);
    if (c.bid.level == 4) return Meaning().length(8, *c.suit);
    // Four of a major was taken above, so this is five of a minor.
    if (c.bid == gameIn(*c.suit)) return Meaning().length(10, *c.suit);
    return std::nullopt;
}

Reading afterPreempt(const Said& c) {
    if (!c.suit || c.byDouble) return std::nullopt;
    // Raising three hearts to four shows 16 points by the next rule, but 14 if the opponents have
    // bid three spades.
    if (c.bid.level == 4 && c.over(at(3, *c.suit))) return shows(14).signOff();
    if (c.bid == gameIn(*c.suit)) return shows(16).signOff();
    if (c.bid.level == 6) return shows(19).signOff();
    return std::nullopt;
}

Reading afterOneClub(const Said& c) {
    if (c.suit && c.bid.level == 1) return showsSuit(9, *c.suit);
    if (c.suit && c.bid.level == 2) return showsSuit(c.jump() ? 14 : 12, *c.suit);
    if (c.bid == noTrump(1)) return shows(12);
    // With one club still the highest bid this asks for aces; after an overcall it just shows 12
    // points.
    if (c.bid == noTrump(2)) return c.over(kOneClub) ? shows(12) : shows(14).aceAsk();
    if (c.bid == noTrump(3)) return c.over(noTrump(2)) ? shows(12) : shows(19).aceAsk();
    if (c.bid == noTrump(4)) return shows(19).aceAsk();
    return std::nullopt;
}

Reading afterOneOfASuit(const Said& c, Suit opened) {
    if (c.bid == at(3, opened)) return showsSuit(8, opened).signOff();
    if (c.bid == gameIn(opened)) return raisedToGame(12, opened);
    // jump() alone also holds for one spade over one heart, so the level is tested first to keep
    // that at 8 points.
    if (c.suit && c.suit != opened && c.bid.level <= 2)
        return showsSuit(c.bid.level == 2 && c.jump() ? 13 : 8, *c.suit);
    if (c.bid == noTrump(1)) return shows(11);
    // Two or three no trump over one spade or less is left to readSignOff, which closes without
    // showing points.
    if (!c.over(at(1, Suit::Spades))) return std::nullopt;
    if (c.bid == noTrump(2)) return shows(12);
    if (c.bid == noTrump(3)) return shows(12).signOff();
    if (c.made(noTrump(4))) return shows(19).aceAsk();
    return std::nullopt;
}

Meaning suitOrSignOff(const Said& c, int points) {
    return c.suit ? showsSuit(points, *c.suit) : shows(points).signOff();
}

Reading afterOneNoTrump(const Said& c) {
    if (c.bid.level == 2) return suitOrSignOff(c, 7);
    if (c.bid.level == 3) return suitOrSignOff(c, 11);
    return std::nullopt;
}

Reading afterNoTrumpOvercall(const Said& c) {
    if (c.bid.level == 3) return suitOrSignOff(c, 9);
    if (c.made(noTrump(4))) return shows(15).aceAsk();
    return std::nullopt;
}

Reading afterStrongTwo(const Said& c, Suit opened) {
    if (c.bid == at(3, opened)) return showsSuit(5, opened).signOff();
    if (c.bid == noTrump(3)) return (isMajor(opened) ? shows(9) : showsSuit(9, opened)).signOff();
    if (c.bid == gameIn(opened)) return raisedToGame(9, opened);
    if (c.made(noTrump(4))) return shows(15).aceAsk();
    if (c.bid == noTrump(2)) return shows(6).signOff();
    if (c.suit && c.suit != opened && c.bid.level <= 3) return showsSuit(9, *c.suit);
    return std::nullopt;
}

Reading aceAskOverBigNoTrump(const Said& c, int points) {
    // Doubling three no trump counts as the ask, while a plain three no trump falls through to
    // readSignOff.
    if (c.bid == noTrump(c.byDouble ? 3 : 4)) return shows(points).aceAsk();
    return std::nullopt;
}

Reading afterTwoNoTrump(const Said& c) {
    if (c.suit && c.bid.level == 3) return showsSuit(7, *c.suit);
    return aceAskOverBigNoTrump(c, 11);
}

Reading readResponse(const Said& c) {
    if (!c.before.otgovor1) return std::nullopt;
    switch (openingOf(c.partner)) {
        case Opening::Preempt: return afterPreempt(c);
        case Opening::OneClub: return afterOneClub(c);
        // The readings that leave 13 or 18 points also record a suit, without which openedSuit
        // would throw.
        case Opening::OneOfASuit: return afterOneOfASuit(c, openedSuit(c.partner));
        case Opening::OneNoTrump: return afterOneNoTrump(c);
        case Opening::NoTrumpOvercall: return afterNoTrumpOvercall(c);
        case Opening::StrongTwo: return afterStrongTwo(c, openedSuit(c.partner));
        case Opening::TwoNoTrump: return afterTwoNoTrump(c);
        case Opening::ThreeNoTrump: return aceAskOverBigNoTrump(c, 7);
        case Opening::SixNoTrump: break;
    }
    return std::nullopt;
}

Reading readAceAnswer(const Said& c) {
    // Must run before readSuit and readSignOff: five clubs over four no trump is step 1, not game
    // in clubs.
    if (!c.partner.AskingAsa || c.byDouble || c.bid.denomination > Denomination::Hearts) return std::nullopt;
    if (c.bid.level < 3 || c.bid.level > 5) return std::nullopt;
    return Meaning().aceAnswer(number(c.bid.denomination));
}

Reading readRebidAfterOneClub(const Said& c) {
    if (!c.before.afterOneClub) return std::nullopt;
    if (c.bid == at(2, Suit::Clubs) || c.bid == at(3, Suit::Clubs)) return showsSuit(13, Suit::Clubs);
    // This and the next rule lower the 12 points that one club showed to 11.
    if (c.bid == noTrump(2)) return showsSuit(11, Suit::Clubs);
    if (c.suit && c.bid.level == 1 && c.bid != kOneClub) return showsSuit(11, *c.suit);
    return std::nullopt;
}

/// A suit bid shows four cards, and each time it is bid again one more.
Reading readSuit(const Said& c) {
    if (!c.suit || c.bid.level > 3 || c.bid == kOneClub) return std::nullopt;
    const int shown = c.own.MinBroi[*c.suit];
    return Meaning().length(shown == 0 ? 4 : shown + 1, *c.suit);
}

Reading readSignOff(const Said& c) {
    const bool closes = c.bid.level >= 6 || (c.suit ? c.bid == gameIn(*c.suit) : c.bid.level == 2 || c.bid.level == 3);
    if (closes && !c.byDouble) return Meaning().signOff();
    return std::nullopt;
}

}  // namespace

Meaning meaningOf(const HeardCall& heard) {
    const History& before = heard.before;
    if (heard.MyLastAnons == kPass) {
        // A first-turn pass below three no trump leaves the picture alone while the partner is
        // silent. Any other pass is a sign-off, which laterRound respects while its side holds the
        // highest bid.
        const bool mayStillBid = before.Otkrivane && before.BestAnons < noTrump(3);
        return mayStillBid ? Meaning() : Meaning().signOff();
    }
    const bool byDouble = !heard.MyLastAnons.bid();
    const auto bid = byDouble ? before.BestAnons : heard.MyLastAnons.bid();
    // A watcher may hear the double of a bid that was made before he came.
    if (!bid) return {};
    const Said said{heard, *bid, suitOf(bid->denomination), byDouble};
    return firstOf(said, readOpening, readWeakJump, readResponse, readAceAnswer, readRebidAfterOneClub, readSuit,
                   readSignOff)
        .value_or(Meaning());
}

}  // namespace velmora::bridge::bidding
