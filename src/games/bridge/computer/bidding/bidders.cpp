#include "games/bridge/computer/bidding/bidders.h"

#include "games/bridge/computer/bidding/history.h"
#include "games/bridge/computer/bidding/later_rounds.h"
#include "games/bridge/computer/bidding/openings.h"
#include "games/bridge/computer/bidding/reading.h"
#include "games/bridge/computer/bidding/responses.h"

namespace velmora::bridge {

using namespace bidding;

namespace {

/// With more calls than this before it, even a seat's first answer to its partner is a matter of the later rounds.
constexpr int kLatestResponse = 6;

}  // namespace

void Bidders::WhatMyPartnerKnowAboutMe(const Auction& auction) {
    const std::span record(auction.Anon());
    if (record.empty()) return;
    const auto [seat, call] = record.back();
    BidderModel& own = pictures_[seat];
    BidderModel& partner = pictures_[partnerOf(seat)];
    meaningOf({call, historyOf(seat, record.first(record.size() - 1)), own, partner}).writeInto(own, partner);
}

Call Bidders::IntelectAnons(const Auction& auction, const Hand& hand) {
    if (auction.over()) return kPass;
    const Seat seat = auction.KoiObiaviava();
    const History history = historyOf(seat, auction.Anon());
    const Situation s{history, valuesOf(hand), pictures_[seat], pictures_[partnerOf(seat)]};

    if (history.Otkrivane) {
        const Call call = opening(s).value_or(kPass);
        // No reading tells that this double stands for the preempt that the opponents took away.
        const bool heartPreempt = s.hand.Broi[Suit::Hearts] >= 9 && s.BestAnons == at(4, Suit::Hearts);
        if (heartPreempt) pictures_[seat].MinBroi[Suit::Hearts] = 9;
        return call;
    }
    if (history.otgovor1 && auction.state().AnonBr <= kLatestResponse) return firstResponse(s).value_or(kPass);
    return laterRound(s);
}

}  // namespace velmora::bridge
