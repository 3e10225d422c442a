/*
 * Builds the table that a PlayCase describes and runs lists of cases against a rule. The
 * constructor bids up to the contract, places the cards, and then sets the memory and the scripted
 * draw that the rule will find. expectChoices makes a new table for each row, so nothing learned
 * in one case reaches the next.
 */
#include "play_case.h"

#include <gtest/gtest.h>

namespace velmora::belote::test {
namespace {

// Every seat before the bidder passes. An earlier bid therefore has to be one that the contract
// can still follow.
void bidAs(Auction& auction, Seat seat, Contract contract) {
    while (auction.KoiObiaviava() != seat) auction.apply(Bid::Pass);
    ASSERT_TRUE(auction.apply(bidFor(contract)));
}

PerSuit<bool> suitsIn(std::string_view letters) {
    PerSuit<bool> named;
    // A suit letter is read as the seven of that suit, so D is parsed as 7D.
    for (char letter : letters) named[parseCard(std::string{'7', letter}).value().suit] = true;
    return named;
}

}  // namespace

PlayTable::PlayTable(Contract contract, const PlayCase& setUp) {
    if (setUp.bid) bidAs(auction, setUp.bid->seat, contractIn(setUp.bid->suit));
    bidAs(auction, setUp.declarer, contract);

    trick.cards = parseCards(setUp.table);
    // Counts back from seat 3 by one seat for each card: two cards on the table make seat 1 the
    // leader.
    trick.KoiPuskaParvi = kSelf.next(kPlayers, -static_cast<int>(trick.cards.size()));
    hands[kSelf] = parseCards(setUp.hand);
    hands[kNext] = parseCards(setUp.next);
    hands[kPrevious] = parseCards(setUp.previous);
    // The partner starts with the whole pack and loses each named card, so a second mention finds
    // nothing to erase.
    for (Suit suit : kSuits) {
        for (Rank rank : kNaturalOrder) hands[kPartner].push_back({suit, rank});
    }
    for (const char* named : {setUp.table, setUp.hand, setUp.gone, setUp.next, setUp.previous}) {
        for (Card card : parseCards(named)) EXPECT_EQ(std::erase(hands[kPartner], card), 1u) << card << " named twice";
    }
    for (Hand& hand : hands) SortCards(hand, contract);

    memory.Pniama[kNext] = suitsIn(setUp.nextLacks);
    memory.Piska[kPartner] = suitsIn(setUp.asked);
    memory.Tactic[kSelf] = setUp.tactic;
    if (setUp.draw) random.add(setUp.draw);
}

void expectChoices(Contract contract, const Rule& rule, std::initializer_list<PlayCase> cases) {
    for (const PlayCase& row : cases) {
        SCOPED_TRACE(testing::Message() << "table [" << row.table << "] hand [" << row.hand << "] gone [" << row.gone
                                        << "], case " << &row - cases.begin() + 1);
        PlayTable table(contract, row);
        EXPECT_EQ(rule(table.situation()), parseCard(row.expected));
        EXPECT_EQ(table.random.drawsMade(), row.draw ? 1 : 0);
    }
}

}  // namespace velmora::belote::test
