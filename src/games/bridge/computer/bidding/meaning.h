/*
 * Collects what a call tells through chained setters, to be merged into the caller's picture by
 * writeInto. The optional fields tell a stated zero from no statement at all.
 */
#pragma once

#include <optional>

#include "games/bridge/computer/bidding/bidder_model.h"

namespace velmora::bridge::bidding {

/// What one call adds to its seat's picture. Whatever it does not speak of stays as it was.
class Meaning {
public:
    Meaning& points(int points) { return set(points_, points); }
    Meaning& length(int cards, Suit suit) { return set(lengths_[suit], cards); }
    Meaning& signOff() { return set(signOff_, true); }
    Meaning& aceAsk() { return set(aceAsk_, true); }
    Meaning& aceAnswer(int step) { return set(aceAnswer_, step); }

    void writeInto(BidderModel& own, BidderModel& partner) const {
        own.GestPoints = points_.value_or(own.GestPoints);
        // A stated length replaces the old one even if it is shorter.
        for (Suit suit : kSuits) own.MinBroi[suit] = lengths_[suit].value_or(own.MinBroi[suit]);
        // For the caller, the two flags can be raised here but not lowered.
        own.CloseAnons |= signOff_;
        own.AskingAsa |= aceAsk_;
        own.BroiAsa = aceAnswer_.value_or(own.BroiAsa);
        // The answer ends the partner's question, so a later bid is not read as another answer.
        if (aceAnswer_) partner.AskingAsa = false;
    }

private:
    template <class Field, class Value>
    Meaning& set(Field& field, Value value) {
        field = value;
        return *this;
    }

    std::optional<int> points_;
    PerSuit<std::optional<int>> lengths_;
    bool signOff_ = false;
    bool aceAsk_ = false;
    std::optional<int> aceAnswer_;
};

}  // namespace velmora::bridge::bidding
