/*
 * Plays at a client's table through presses, drags and keys, and holds the table's state and
 * picture to the rules. act() keeps a plan from Intelect in plan_ and carries out one move of it a
 * call, so that a finish of many moves is spread over several calls. check() notes the deal in
 * noted_ when it first sees its number, then checks the turn, the picture and, once scored, the
 * result against that note. The header's arrangeTiles() swaps the deal under a running game.
 */
#include "games/okey/player/okey_player.h"

#include <QApplication>
#include <QKeyEvent>

#include "games/okey/fixtures/referee.h"
#include "games/okey/view/layout.h"
#include "games/okey/view/pictures.h"

namespace velmora::okey {
namespace {

constexpr int kMostDiscards = 500;

QPointF centreOf(Slot slot) {
    return centreOfTile(BoardRect(slot));
}

/// What each seat has lost from one row to the next.
ScoreRow losses(const ScoreRow& before, const ScoreRow& after) {
    ScoreRow lost;
    for (const Seat seat : allSeats(kPlayers)) lost[seat] = before[seat] - after[seat];
    return lost;
}

// Looks for a seat whose show would explain the change: the others lose one point if they had more
// than 2, and nobody else loses. From 20 18 2 14 to 20 17 2 13 fits a show by the first seat.
// Where all have 2 or less, an unchanged row fits as well.
bool isShow(const ScoreRow& before, const ScoreRow& after) {
    const ScoreRow lost = losses(before, after);
    return std::ranges::any_of(allSeats(kPlayers), [&](Seat shower) {
        return std::ranges::all_of(allSeats(kPlayers),
                                   [&](Seat seat) { return lost[seat] == (seat != shower && before[seat] > 2); });
    });
}

ScoreRow costOf(const Deal& ended) {
    const auto [way, finisher, closing] = ended.ending().value();
    ScoreRow cost;
    cost.fill(1);
    if (way == FinishWay::StacksExhausted) return cost;

    // The closing tile still lies in the finisher's rack. It is compared face up, because an okey
    // may lie there face down.
    const bool withOkey = ended.rackOf(finisher)[closing].value().faceUp() == okeyFor(ended.indicator());
    constexpr std::array<std::array<int, 2>, 3> kCosts{{{2, 4}, {8, 12}, {16, 20}}};
    // The value of the way, 1 to 3, picks the row, and closing with the okey the second column: a
    // way of value 2 costs 8, or 12 with the okey. at() throws for a value outside that range.
    cost.fill(kCosts.at(static_cast<std::size_t>(way) - 1).at(withOkey));
    cost[finisher] = 0;
    return cost;
}

}  // namespace

void arrangeTiles(OKEY& game, Deal deal) {
    // Only the deal is replaced. Its number, the phase and the scores stay, so the checks take the
    // new tiles for the same deal.
    const_cast<DealState&>(game.state()).deal = std::move(deal);
}

QString OkeyPlayer::position() const {
    const DealState& now = game().state();
    QString words = QString("deal %1, phase %2").arg(now.number).arg(static_cast<int>(now.Faza));
    // deal() throws when there is none, so its values are read only inside this test.
    if (now.deal) {
        words += QString(", discard %1, seat %2 holds %3")
                     .arg(deal().BroiHodove())
                     .arg(deal().KoiENaRed().number())
                     .arg(deal().rackOf(deal().KoiENaRed()).count());
    }
    return words + ' ' + topWindow();
}

// Playing

void OkeyPlayer::act() {
    // An open window comes first, even when there is no deal. The test for a deal must stay above
    // the calls that use deal().
    if (!topWindow().isEmpty()) return click("OK");
    if (!game().state().deal || game().seats().watch) return;
    if (game().awaited() != Awaited::OwnMove) return fidget();
    // The offer to show comes with a tick, and a quicker hand would miss it.
    if (deal().showableTwin()) return;

    // Deal number and discard count name a turn. Drawing or rearranging changes neither, so a plan
    // survives until the next discard.
    const std::pair turn(game().state().number, deal().BroiHodove());
    // exchange() stores the new turn before the plan is looked at. A new plan is made when the
    // turn has changed or the old one has run out, as when a draw is done and the discard is still
    // to be chosen.
    if (std::exchange(plannedIn_, turn) != turn || plan_.empty()) plan_ = Intelect(deal());
    if (plan_.empty()) return;
    const Move move = plan_.front();
    // Taken out before it is made, so a move the table does not accept is not repeated from this
    // plan.
    plan_.erase(plan_.begin());
    std::visit([this](auto next) { make(next); }, move);
}

void OkeyPlayer::fidget() {
    // Acts in about one call of 40, and then flips in about one case of four. The slots are picked
    // blindly and may be empty or the same one twice.
    if (!oneIn(40)) return;
    const Slot slot = anyOf(kSlotsByRow);
    oneIn(4) ? flip(slot) : make(RackMove{slot, anyOf(kSlotsByRow)});
}

void OkeyPlayer::make(Draw draw) {
    const int stack = draw.source.code();
    // The pile on offer is that of the last seat, which plays just before the own seat. The stack
    // is looked up only in the other branch, where its newest tile is the one pressed.
    const QPointF from = centreOfTile(
        draw.source.isPile() ? Talon1Re(Seat(kPlayers))
                             : Talon2Re(stack, static_cast<int>(deal().position().Talon2.at(stack).size()) - 1));
    // A double press does not say where the tile goes, so draw.to counts only for a drag.
    oneIn(2) ? doublePress(from) : drag(from, centreOf(draw.to));
}

void OkeyPlayer::make(RackMove move) {
    drag(centreOf(move.from), centreOf(move.to));
}

void OkeyPlayer::make(Discard discard) {
    if (rack()[discard.from].value().isFaceDown()) flip(discard.from);
    oneIn(2) ? doublePress(centreOf(discard.from)) : drag(centreOf(discard.from), centreOfTile(Talon1Re(kOwnSeat)));
}

// The computer lays out a few sound hands in a way that is not accepted from a user.
void OkeyPlayer::make(Finish finish) {
    // The closing tile is then discarded like any other, which ends the turn and with it the rest
    // of the plan.
    if (!Finnished(rack(), finish.closing, deal().indicator())) return make(Discard{finish.closing});
    drag(centreOf(finish.closing), centreOfTile(OKEYPlace));
}

void OkeyPlayer::doublePress(QPointF point) {
    press(point);
    press(point);
}

void OkeyPlayer::flip(Slot slot) {
    const auto ctrl = [this](QEvent::Type type, Qt::KeyboardModifiers heldBefore) {
        QKeyEvent event(type, Qt::Key_Control, heldBefore);
        // sendEvent delivers the key before it returns, so the press below falls between Ctrl
        // going down and coming up.
        QApplication::sendEvent(&client().app.view, &event);
    };
    ctrl(QEvent::KeyPress, Qt::NoModifier);
    press(centreOf(slot));
    ctrl(QEvent::KeyRelease, Qt::ControlModifier);
}

// Checking

void OkeyPlayer::check() {
    const DealState& now = game().state();
    if (!now.deal) return;
    expect(isPossible(deal().position()), "every tile is there once, and racks and stacks have their sizes");
    expect((now.Faza == Phase::Playing) != deal().ending().has_value(), "a deal is in play until it has ended");
    expect(deal().BroiHodove() <= kMostDiscards, "a deal comes to an end");

    // Has to run before the steps below, which use noted_ without asking whether it is set.
    if (!noted_ || noted_->number != now.number) checkNewDeal();
    if (now.Faza == Phase::Playing) {
        noted_->seenInPlay = true;
        checkTurn();
    }
    checkPicture();
    // after is filled the first time the deal is seen scored, so the result is checked once,
    // however often check() runs.
    if (now.scored && !noted_->after) {
        noted_->after = game().match();
        noted_->lastToMove = deal().KoiENaRed();
        checkResult();
        if (noted_->seenInPlay) tellResult();
    }
}

void OkeyPlayer::checkNewDeal() {
    const DealState& now = game().state();
    // The score before the deal can be known only for a deal seen from its start.
    const bool fromItsStart = now.starter || game().seats().deals();
    const bool follows = fromItsStart && noted_ && noted_->number + 1 == now.number && noted_->after;

    std::optional<Match> before;
    if (follows) {
        // Counts back one seat for each discard: if seat 3 is to move after six discards, seat 1
        // started.
        const Seat starter = deal().KoiENaRed().next(kPlayers, -deal().BroiHodove());
        expect(starter == noted_->lastToMove.next(kPlayers), "the seat after the last to move starts");
        const bool over = noted_->after->over();
        expect(game().seats().OP || matchesRecorded() == noted_->matches + over, "a finished match is recorded, once");
        // After a finished match the next deal is measured against a new one. Where before stays
        // empty, checkResult() leaves out the points.
        before = over ? Match() : *noted_->after;
    } else if (fromItsStart && now.number == 1 && game().match() == Match()) {
        // Unless he took over a seat in mid-match, and then the table.
        before = Match();
    }
    // Replaces the whole note, which also clears after and seenInPlay. What is needed of the
    // previous deal must be read above.
    noted_ = {now.number, matchesRecorded(), before};
}

void OkeyPlayer::checkTurn() {
    const Seat seat = deal().KoiENaRed();
    // Of 106 tiles, four racks of 14 and the indicator take 57, which leaves 49 in stacks and
    // piles, or 48 while the seat to move holds its fifteenth.
    std::size_t offRacks = deal().BroiOstavashti();
    for (const Pile& pile : deal().position().Talon1) offRacks += pile.size();
    expect(deal().HaveToGet(seat) != deal().HaveToTake(seat), "the seat to move must either draw or discard");
    expect(offRacks == (deal().HaveToGet(seat) ? 49 : 48), "stacks and piles hold what the racks do not");
}

void OkeyPlayer::checkPicture() {
    const TileLayer& tiles = game().picture().tiles();
    const auto& laidOpen = game().state().laidOpen;
    for (const Slot slot : kSlotsByRow) {
        // The own closing tile stays in the rack's data after a finish but must be gone from its
        // picture, as it is shown at the finishing place.
        const bool onRack = rack().holds(slot) && !isOwnClosingTile(laidOpen, slot);
        expect(tiles.pictureAt(BoardRect(slot)) == (onRack ? picture::onRack(*rack()[slot], deal().indicator()) : ""),
               "the user sees his rack as it is");
    }
    for (const Seat seat : allSeats(kPlayers)) {
        const Pile& pile = deal().pileOf(seat);
        expect(tiles.pictureAt(Talon1Re(seat)) == (pile.empty() ? "" : picture::face(pile.back())),
               "a pile shows its newest tile");
    }
    expect(tiles.pictureAt(kFinishPlace).isEmpty() != laidOpen.has_value(), "only a finish shows a closing tile");
}

void OkeyPlayer::checkResult() {
    const Match& match = game().match();
    const bool exhausted = deal().ending()->m_Way == FinishWay::StacksExhausted;
    expect(exhausted ? deal().BroiOstavashti() == 0 : test::declaredHandIsSound(deal()), "a deal ends for a reason");
    if (!noted_->before) return;

    const Match& before = *noted_->before;
    // Rows added beyond the deal's own are shows. Going from 3 rows to 5 with the match still on
    // gives 5 - 3 - 1 = 1.
    const auto shows = std::ssize(match.rez()) - std::ssize(before.rez()) - (match.over() ? 0 : 1);
    expect(shows == 0 || shows == 1, "a deal adds a row unless it ends the match, and one more for a show");
    // The show's row comes right after the old ones, so the old size is its index. The deal's cost
    // is then measured from there, apart from the show.
    const ScoreRow afterShow = shows == 1 ? match.rez().at(before.rez().size()) : before.Points();
    expect(shows != 1 || isShow(before.Points(), afterShow), "a show costs the others a point, down to two");
    expect(losses(afterShow, match.Points()) == costOf(deal()), "a deal costs its penalty, once");
    expect(match.over() || match.rez().back() == match.Points(), "the newest row is the deal's");
}

/// A deal is known by its indicator and the tiles that the table's first place is left with.
void OkeyPlayer::tellResult() {
    // Sorted and turned face up, so neither the order in the rack nor a flipped tile changes the
    // text. Going by places and not by seats keeps it free of this client's own numbering.
    std::vector<int> held;
    for (const Slot slot : kSlotsByRow) {
        if (const auto& tile = deal().rackOf(seatAt(Seat(1)))[slot]) held.push_back(tile->faceUp().code());
    }
    std::ranges::sort(held);
    held.push_back(deal().indicator().code());

    std::vector<int> result{static_cast<int>(deal().ending()->m_Way), deal().BroiHodove()};
    for (const Seat place : allSeats(kPlayers)) {
        result.push_back(game().match().Points()[seatAt(place)]);
        for (const Tile tile : deal().pileOf(seatAt(place))) result.push_back(tile.code());
    }
    witness("the deal " + joinScores(held, " "), joinScores(result, " "));
}

}  // namespace velmora::okey
