/*
 * Checks how the computer picks a way to finish and what it then does with its turn. WhatToPlay
 * chooses a plan from the rack, the seen tiles and the reserve; Intelect1, Intelect2 and
 * playForBlue turn a Situation into moves: a draw with 14 tiles, a discard or a laid out finish
 * with 15. The first tests build a Situation directly from text, while the ComputerPlayer tests
 * start from a Deal and go through situationOf and Intelect.
 */
#include <gmock/gmock.h>

#include "games/okey/computer/computer_player.h"
#include "games/okey/computer/normal_plan.h"
#include "games/okey/computer/one_colour_plan.h"
#include "games/okey/computer/pairs_plan.h"
#include "games/okey/fixtures/positions.h"

namespace velmora::okey::test {
namespace {

using testing::ElementsAre;

// By default no tile is offered, stack 2 is open and the reserve is 40. Tests that need an offer
// or a closed stack change the result afterwards.
Situation situation(const char* rack, const char* seen = "", int reserve = 40) {
    return {.rack = valueRackOf(rack), .seen = values(seen), .openStack = DrawSource::stack(2), .reserve = reserve};
}

// Fixes the colour, so that the one-colour plan has the same signature as the other two and fits
// the tables of function pointers below.
Moves playForBlue(const Situation& s) {
    return Intelect3(s, Colour::Blue);
}

TEST(PlanChoice, AHarderHandNeedsMoreTilesToDraw) {
    const Plan blue{FinishWay::OneColour, Colour::Blue};
    const Plan pairs{FinishWay::Pairs};
    // One more than the largest reserve tried, so a row with this value expects the empty plan
    // throughout.
    constexpr int kNever = 44;
    // The number is the smallest reserve at which the plan is chosen. Among the pairs rows, five
    // pairs and an okey need 0, six pairs without one need 5, four pairs and an okey 20, and five
    // pairs without one 30.
    const std::tuple<const char*, const char*, Plan, int> cases[] = {
        {"201 202 203 204 205 206 208 210 211 212 213 305 410 W", "", blue, 0},
        {"201 202 203 204 205 206 208 210 211 212 213 305 410 W", "207", blue, 5},
        {"201 202 203 204 205 206 208 210 211 212 213 305 410 W", "207 207", blue, 15},
        {"201 202 203 204 205 206 208 210 211 212 213 305 410 W", "201 207", blue, 15},
        {"201 202 203 204 205 206 208 210 211 212 213 305 410 412", "", blue, 25},
        {"201 201 203 204 205 206 208 210 211 102 104 305 410 412", "", blue, 35},
        {"201 201 203 204 205 206 208 210 211 102 104 305 410 412", "207", blue, kNever},
        {"202 203 204 205 206 207 208 209 210 211 212 213 410 412", "", blue, 25},
        // A tile is gone for good and there is no okey for it; then, too few tiles of the colour.
        {"201 201 202 203 204 205 206 208 209 210 211 212 213 412", "207 207", blue, kNever},
        {"201 201 203 204 205 206 208 210 102 104 305 410 W W", "", blue, kNever},
        {"101 101 204 204 307 307 410 410 113 113 211 302 405 W", "", pairs, 0},
        {"101 101 204 204 307 307 410 410 113 113 211 211 405 302", "", pairs, 5},
        {"101 101 204 204 307 307 410 410 113 109 211 302 405 W", "", pairs, 20},
        {"101 101 204 204 307 307 410 410 113 113 211 302 405 109", "", pairs, 30},
        {"101 101 204 204 307 307 410 312 113 109 211 302 405 W", "", pairs, 39},
        {"101 101 204 204 307 307 410 410 113 109 211 302 405 312", "", pairs, kNever},
        {"101 101 204 204 307 208 410 312 113 109 211 302 W W", "", pairs, kNever},
    };
    for (const auto& [rack, seen, plan, needed] : cases) {
        // Trying the reserves on both sides pins the threshold exactly: a row with 5 must give the
        // empty plan for 0 to 4 and its own plan for 5 to 43.
        for (int reserve = 0; reserve < kNever; ++reserve) {
            ASSERT_EQ(WhatToPlay(situation(rack, seen, reserve)), reserve >= needed ? plan : Plan{})
                << rack << ", seen " << seen << ", reserve " << reserve;
        }
    }
    // Three pairs and two okeys do not turn this hand to pairs: it has nine different blue
    // numbers, 201 to 209, and the okeys can stand for two of the four that are missing.
    EXPECT_EQ(WhatToPlay(situation("201 201 202 202 203 203 204 205 206 207 208 209 W W")), blue);
}

TEST(Plans, EachTakesTheOffersThatSuitIt) {
    // The blue run ends with a second 1 after the 13, so another 201 is worth taking though the
    // rack has one, while another 204 is not.
    const std::tuple<Moves (*)(const Situation&), const char*, bool> cases[] = {
        {Intelect1, "206", true},    {Intelect1, "407", false},  {Intelect2, "W", true},
        {Intelect2, "311", true},    {Intelect2, "206", false},  {playForBlue, "W", true},
        {playForBlue, "201", true},  {playForBlue, "213", true}, {playForBlue, "204", false},
        {playForBlue, "106", false},
    };
    for (const auto& [plan, offered, taken] : cases) {
        // The gap at upper(3) is the first free slot, where the drawn tile is expected whatever
        // its source.
        Situation s = situation("201 203 204 _ 205 208 210 / 102 104 109 311 305 402 410 412");
        s.offered = values(offered)[0];
        EXPECT_EQ(plan(s), (Moves{Draw{taken ? DrawSource::pile() : DrawSource::stack(2), upper(3)}})) << offered;
        // Copied while the stack is still open. The steps below go on from s itself: first the
        // stack is closed, then the offer is taken away too.
        Situation noPile = s;
        noPile.offered.reset();
        EXPECT_EQ(plan(noPile), (Moves{Draw{DrawSource::stack(2), upper(3)}})) << offered;
        s.openStack.reset();
        // With no stack to draw from, even an offer that does not suit the plan must be taken.
        EXPECT_EQ(plan(s), (Moves{Draw{DrawSource::pile(), upper(3)}})) << offered;
        s.offered.reset();
        EXPECT_EQ(plan(s), Moves{}) << "nothing is left to draw";
    }
}

TEST(Plans, EachDiscardsInItsOwnOrder) {
    // Intelect2 gets the same rack three times, and only the seen tiles move its choice: with 113
    // and 409 seen it drops 113, with 211 and 305 seen it drops 211, since a single whose twin is
    // gone is hard to pair. In the last row playForBlue gives up the spare 205 before the
    // red-herring colours 305 and 409.
    const std::tuple<Moves (*)(const Situation&), const char*, const char*, Slot> cases[] = {
        {Intelect1, "101 102 103 205 209 211 304 305 306 313 401 405 410 412 W", "105 303 303 307", upper(9)},
        {Intelect1, "101 102 103 205 407 206 207 / 310 311 407 312 104 208 209 W", "", lower(2)},
        {Intelect1, "411 101 102 103 104 105 201 202 203 204 301 302 303 308 W", "", upper(13)},
        {Intelect2, "W 101 101 305 204 204 409 / 112 307 307 211 113 402 403 404", "W", upper(3)},
        {Intelect2, "W 101 101 305 204 204 409 / 112 307 307 211 113 402 403 404", "113 409", lower(4)},
        {Intelect2, "W 101 101 305 204 204 409 / 112 307 307 211 113 402 403 404", "211 305", lower(3)},
        {Intelect2, "W 101 101 204 204 / 307 307 211 113 402 403 404 112 305 409", "", lower(2)},
        {playForBlue, "W 201 201 203 204 205 409 / 206 207 208 209 305 210 211 212", "", lower(4)},
        {playForBlue, "W 201 201 203 204 205 409 / 206 205 208 209 305 210 211 212", "", lower(1)},
    };
    for (const auto& [plan, rack, seen, slot] : cases) {
        EXPECT_EQ(plan(situation(rack, seen)), Moves{Discard{slot}}) << rack << ", seen " << seen;
    }
}

/// The rack that those moves declare.
std::string laidOut(ValueRack rack, const Moves& moves, FinishWay way) {
    // Everything before the last move must be a RackMove, or std::get throws. The moves must not
    // be empty, since one is taken off an unsigned size.
    for (const Move& move : std::span(moves).first(moves.size() - 1)) {
        const auto [from, to] = std::get<RackMove>(move);
        // The order of the moves matters: a slot has to be cleared before another tile is put
        // there.
        EXPECT_FALSE(rack.holds(to));
        rack[to] = rack.take(from);
    }
    // The finish must name the first tile of the lower row. The expected texts show that it is the
    // one tile left there.
    EXPECT_EQ(moves.back(), Move(Finish{rack.firstOccupied(kLowerRow).value(), way}));
    return toText(rack);
}

TEST(Plans, AFinishedHandIsLaidOutInTheUpperRow) {
    using enum FinishWay;
    // An okey fills whatever gap the hand has. In the second row it stands for the missing 105 and
    // 213 closes. With 313 single, one okey pairs it and the other closes; with 313 twice the
    // seven pairs are complete and the okey closes. In the last row the okeys stand for 203 and
    // 210, and the second 201 ends the run.
    const std::tuple<FinishWay, const char*, const char*> cases[] = {
        {SetsAndRuns, "W 412 411 410 308 307 306 / 405 305 205 101 102 103 104 105",
         "101 102 103 104 105 205 305 405 306 307 308 410 411 412 / W"},
        {SetsAndRuns, "W 412 411 410 308 307 306 / 405 305 205 101 102 103 104 213",
         "101 102 103 104 W 205 305 405 306 307 308 410 411 412 / 213"},
        {Pairs, "410 410 313 W 101 101 209 204 204 W 307 307 113 113 402",
         "101 101 113 113 204 204 307 307 410 410 W 313 W 209 / 402"},
        {Pairs, "410 410 313 W 101 101 209 204 204 209 307 307 113 113 402",
         "101 101 113 113 204 204 209 209 307 307 410 410 W 313 / 402"},
        {Pairs, "410 410 313 W 101 101 209 204 204 209 307 307 113 113 W",
         "101 101 113 113 204 204 209 209 307 307 410 410 W 313 / W"},
        {Pairs, "410 410 313 W 101 101 209 204 204 209 307 307 113 113 313",
         "101 101 113 113 204 204 209 209 307 307 313 313 410 410 / W"},
        {OneColour, "213 212 211 210 209 208 W 207 206 205 204 203 202 201 205",
         "_ 201 202 203 204 205 206 207 208 209 210 211 212 213 W / 205"},
        {OneColour, "213 212 211 W 209 208 W 207 206 205 / 204 201 202 201 409",
         "_ 201 202 W 204 205 206 207 208 209 W 211 212 213 201 / 409"},
    };
    for (const auto& [way, rack, declared] : cases) {
        const Situation s = situation(rack);
        const auto plan = way == Pairs ? Intelect2 : way == OneColour ? playForBlue : Intelect1;
        EXPECT_EQ(laidOut(s.rack, plan(s), way), declared);
    }
}

TEST(ComputerPlayer, SeesTheOfferApartAndShowsBeforeItDraws) {
    // With the indicator 407 the okey is 408, so 1408 counts as W and the false joker 500 as a
    // plain 408.
    const Deal deal = dealOf({.indicator = 407,
                              .seat = Seat(2),
                              .rack = "1408 500 101 104 109 202 206 211 301 305 310 313 403 407",
                              .pile = "500 113 408",
                              .discards = 3});
    const Situation s = situationOf(deal);
    EXPECT_EQ(toText(s.hand()), "101 104 109 202 206 211 301 305 310 313 403 407 408 W");
    // The 408 here is the false joker lying in the pile. The real 408 on top is the offer and is
    // kept out of the seen tiles.
    EXPECT_EQ(toText(s.seen), "113 407 408");
    EXPECT_EQ(s.reserve, deal.BroiOstavashti() - 5);
    // The offered 408 is an okey, so the pile is chosen over the stack, and upper(14) is the first
    // free slot after the 14 tiles.
    EXPECT_THAT(Intelect(deal), ElementsAre(Show{upper(13)}, Draw{DrawSource::pile(), upper(14)}));
}

TEST(ComputerPlayer, AStarterShowsBeforeItsFirstDiscardAndNobodyShowsAfterTheFirstRound) {
    // Fifteen tiles, so the seat starts with a discard. The twin of the indicator, 407, lies at
    // upper(11).
    constexpr auto kRack = "101 104 109 202 206 211 301 305 310 313 403 407 412 113 209";
    const Deal starter = dealOf({.indicator = 407, .seat = Seat(3), .rack = kRack});
    const Moves moves = Intelect(starter);
    // Must hold before front() and back() are used, so a wrong count stops the test here.
    ASSERT_EQ(moves.size(), 2U);
    EXPECT_EQ(moves.front(), Move(Show{upper(11)}));
    EXPECT_TRUE(std::holds_alternative<Discard>(moves.back()));

    // Four discards mean that each of the four seats has had its turn, which closes the first
    // round.
    const Deal late = dealOf({.indicator = 407, .seat = Seat(3), .rack = kRack, .discards = 4});
    EXPECT_THAT(Intelect(late), ElementsAre(testing::VariantWith<Discard>(testing::_)));
}

}  // namespace
}  // namespace velmora::okey::test
