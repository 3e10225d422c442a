#include "games/okey/computer/computer_player.h"
#include "games/okey/rules/timeout_move.h"
#include "games/okey/table/okey.h"

namespace velmora::okey {
namespace {

void tracePlan(const Deal& deal) {
    static constexpr std::array kPlanners{"Intelect1 Player=", "Intelect2, Player=", "Intelect3, Player="};
    traceOut("WhatToPlay");
    const FinishWay way = WhatToPlay(situationOf(deal)).way;
    traceOut(kPlanners.at(static_cast<std::size_t>(way) - 1) + QString::number(deal.KoiENaRed().number()));
}

}  // namespace

// Who moves

/// A computer takes one step at a tick: its draw, or its discard or finish.
void OKEY::onTimer3() {
    if (now_.Faza != Phase::Playing || now_.Shown) return;
    offerShow();
    if (now_.Shown) return;
    endIfExhausted();

    if (awaited() == Awaited::OwnMove) {
        playOnTimeout([this] { playForUser(); });
    } else if (awaited() == Awaited::OthersMove && seats().computerPlays(deal().KoiENaRed())) {
        playForComputer();
    }
}

void OKEY::offerShow() {
    const auto twin = deal().showableTwin();
    if (!twin || deal().KoiENaRed() != kOwnSeat || seats().watch) return;

    deal().noteShowOffered();
    now_.Shown = true;
    services().sounds.Play(kShowSound);
    dialogs().ask(textAbout(kOwnSeat, kShowOfferKey), [this, twin, dealNumber = now_.number](bool yes) {
        if (now_.number != dealNumber) return;
        now_.Shown = false;
        if (yes) play(kOwnSeat, Show{*twin});
    });
}

void OKEY::playForComputer() {
    const Seat seat = deal().KoiENaRed();
    tracePlan(deal());
    const Moves moves = Intelect(deal());
    if (!moves.empty() && std::ranges::all_of(moves, [&](const Move& move) { return play(seat, move); })) return;

    ++fallbacks_;
    traceError("OKEY :: Intelect", "the computer has found no move that it may make");
    if (const auto move = AutoPlay(deal())) play(seat, *move);
}

/// The user's time is up. A tile that he still holds falls where it is.
void OKEY::playForUser() {
    if (now_.drag) return onRelease(now_.drag->pointer);
    if (const auto move = AutoPlay(deal())) play(kOwnSeat, *move);
}

// A move, whoever makes it

/// False, with nothing changed, if the seat may not make that move now.
bool OKEY::play(Seat seat, const Move& move) {
    if (!now_.deal || drawsTooLate(move) || !deal().apply(seat, move)) return false;
    std::visit([&](auto made) { followUp(seat, made); }, move);
    return true;
}

/// Each client ends a deal without stacks at a tick of its own, so online the last discard is not to be had.
bool OKEY::drawsTooLate(const Move& move) const {
    return seats().OP && std::holds_alternative<Draw>(move) && !deal().openStack();
}

void OKEY::followUp(Seat seat, Show show) {
    if (seats().computerPlays(seat)) services().sounds.Play(kShowSound);
    if (!seats().remote(seat)) wire().Send("$j", show.twin.code());
    match_.scoreShow(seat);
    reportPoints(match_);

    now_.Shown = true;
    dialogs().tell(textAbout(seat, showKey(doerAt(seat))), [this, dealNumber = now_.number] {
        if (now_.number == dealNumber) now_.Shown = false;
    });
}

void OKEY::followUp(Seat seat, Draw draw) {
    if (announcesMovesOf(seat)) wire().Send("$l", draw.source.code(), draw.to.code());
    tileMoved(deal().BroiHodove());
}

void OKEY::followUp(Seat seat, RackMove move) {
    if (announcesMovesOf(seat)) wire().Send("$m", move.from.code(), move.to.code(), seat);
    if (seat == kOwnSeat) services().sounds.Play(sound::kClick);
}

void OKEY::followUp(Seat seat, Discard discard) {
    if (announcesMovesOf(seat)) wire().Send("$k", discard.from.code());
    tileMoved(deal().BroiHodove() - 1);
}

void OKEY::followUp(Seat seat, Finish finish) {
    if (!seats().remote(seat)) wire().Send("$o", finish.closing.code(), finish.way);
    now_.laidOpen = LaidOpen{deal().ending().value(), deal().rackOf(seat)};
    InitRezDlg();
}

/// A rack move after the deal's end might cross the next deal, and would then move one of the new tiles.
bool OKEY::announcesMovesOf(Seat seat) const {
    return now_.Faza == Phase::Playing && !seats().remote(seat) && seats().hasAudience();
}

void OKEY::tileMoved(int discardsBefore) {
    countdown().restart(discardsBefore < kPlayers ? kFirstRoundTime : kLaterTime);
    services().sounds.Play(sound::kClick);
}

}  // namespace velmora::okey
