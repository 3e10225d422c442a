/*
 * Drives a Bridge table through its windows and cards, and checks the state of the game against
 * the laws. act makes one move at a time: it calls, confirms a window or presses a legal card.
 * check looks at the cards and the picture each time, and at tricks, auction and score once each.
 * What it has to remember between two looks is kept in noted_, which checkNewDeal starts afresh
 * for each deal. tellTrick and tellResult put what is seen into words that do not depend on the
 * seat it is seen from.
 */
#include "games/bridge/player/bridge_player.h"

#include "games/bridge/rules/rubber_line.h"
#include "games/bridge/view/naddavane_bridge_window.h"

namespace velmora::bridge {
namespace {

bool isBid(const AuctionEntry& entry) {
    return entry.call.bid().has_value();
}

QString inWords(const std::vector<Card>& cards) {
    QStringList words;
    for (const Card card : cards) words << QString::fromStdString(toString(card));
    return words.join(u' ');
}

}  // namespace

// The place comes from layOutHands for the current phase, so a card that has left the hands has no
// point and throws. So does a game without a deal.
QPointF visiblePoint(const Bridge& game, Card card) {
    const auto hands = layOutHands(game.state().deal.value(), game.state().Faza);
    const auto laid = std::ranges::find(hands, card, &LaidCard::card);
    if (laid == hands.end()) throw std::logic_error("no hand holds that card");
    return laid->point + QPointF(20, 4);
}

QString BridgePlayer::position() const {
    const DealState& now = game().state();
    // The match being played is one more than those recorded, so the first is match 1.
    QString words = QString("match %1, score %2, phase %3")
                        .arg(matchesRecorded() + 1)
                        .arg(joinScores({match().standing().us, match().standing().them}))
                        .arg(static_cast<int>(now.Faza));
    // deal() throws when there is no deal, so its part of the text is left out then.
    if (now.deal) {
        words += QString(", dealer %1, call %2, trick %3, card %4")
                     .arg(deal().KoiZapochva().number())
                     .arg(deal().auction().state().AnonBr)
                     .arg(deal().hand())
                     .arg(deal().trick().cards.size());
    }
    return words + ' ' + topWindow();
}

// Playing

void BridgePlayer::act() {
    // An open window goes before the cards. The bidding window needs a call, and any other is
    // closed with OK before a card is pressed.
    const QString window = topWindow();
    if (window == NaddavaneBridgeWindow::kId) {
        call();
    } else if (!window.isEmpty()) {
        click("OK");
    } else if (game().awaited() == Awaited::OwnMove && !game().seats().watch) {
        ++cardsPressed_;
        press(visiblePoint(game(), anyOf(deal().legalCards())));
    }
}

// Mostly a pass, and else a cheap call, or no contract would ever be made.
void BridgePlayer::call() {
    // The order matters for the cut below: pass, double and redouble come first, then the bids
    // from the cheapest up.
    std::vector<Call> calls{kPass, kDouble, kRedouble};
    for (int level = 1; level <= kHighestLevel; ++level) {
        for (const Denomination denomination : kDenominations) calls.emplace_back(Bid{level, denomination});
    }
    std::erase_if(calls, [&](Call each) { return !deal().auction().allows(each); });
    // Nineteen times in twenty only the first six legal calls stay. After an opponent's 1C these
    // are pass, double, 1D, 1H, 1S and 1NT.
    if (!oneIn(20)) calls.resize(std::min<std::size_t>(calls.size(), 6));

    // act has already seen that this window is on top; with any other the cast to a reference
    // would throw.
    const auto& window = dynamic_cast<NaddavaneBridgeWindow&>(*client().top());
    client().user().click(window.control(oneIn(4) ? anyOf(calls) : kPass));
}

// Checking

void BridgePlayer::check() {
    const DealState& now = game().state();
    if (!now.deal) return;
    checkCards();
    checkPicture();
    if (deal().trick().complete()) tellTrick();

    // A watcher may have missed how the deal began.
    const bool seated = !game().seats().watch;
    if (seated) {
        // This has to come before checkTrick, which reads noted_. A deal counts as new when the
        // cards first dealt differ from those noted.
        if (!noted_ || noted_->dealt != deal().NachalniKarti()) checkNewDeal();
        // A full trick can be looked at several times while it lies on the table; the noted count
        // lets it be checked only once.
        if (deal().trick().complete() && noted_->tricks < deal().hand()) checkTrick();
    }
    if (now.Faza != Phase::ShowingResult || now.GameResult.isEmpty()) return;

    tellResult();
    // The result too may stay for several looks. Setting after lets the auction and the score be
    // checked at the first of them only, and keeps the match for comparison with the next deal.
    if (!seated || noted_->after) return;
    noted_->after = match();
    checkAuction();
    match().type == Variant::Rubber ? checkRubber() : checkBoard();
}

void BridgePlayer::checkNewDeal() {
    const Hands& dealt = deal().NachalniKarti();
    expect(deckFromCodes(slotCodes(dealt)).has_value(), "a deal is the 52 cards, thirteen for each seat");
    // The first deal seen has nothing before it to be compared with.
    if (noted_) {
        const bool decided = noted_->after && noted_->after->winner();
        expect(deal().KoiZapochva() == nextSeat(noted_->dealer), "the deal moves on by one seat");
        expect(matchesRecorded() == noted_->matches + decided, "a decided match is recorded, once");
        // In a rubber a deal may pass without a result to check, and after is then still empty.
        expect(noted_->after || match().type == Variant::Rubber, "every board is scored");

        // The new deal must start from an empty match if the last one was decided, else from the
        // score after the last deal, or from the score before it if none was noted.
        const Match last = decided ? Match{} : noted_->after.value_or(noted_->before);
        expect(match().rubber_result == last.rubber_result && match().imp_result.result1 == last.imp_result.result1,
               "the score is carried over, and a new match has none");
        expect(match().type == Variant::Rubber ? match().zone == last.zone : match().BroiIgri == last.BroiIgri + 1,
               "a rubber keeps its zone, and boards are counted");
    }
    // The fields not named here return to their defaults, so the new deal has no tricks, no leader
    // and no score yet.
    noted_ = {.dealt = dealt, .dealer = deal().KoiZapochva(), .before = match(), .matches = matchesRecorded()};
}

void BridgePlayer::checkCards() {
    if (game().state().Faza < Phase::Auction) return;
    // hand() already counts a full trick that still lies on the table, so that one is taken off
    // again. With the fifth trick complete this gives 4 + 4 * 4 = 20 cards, and the hands must
    // hold the other 32.
    std::size_t cards = deal().trick().cards.size() + kPlayers * (deal().hand() - deal().trick().complete());
    for (const Seat seat : allSeats(kPlayers)) {
        const Hand& hand = deal().cardsOf(seat);
        cards += hand.size();
        expect(std::ranges::is_sorted(hand), "a hand is sorted");
        expect(std::ranges::all_of(hand, [&](Card card) { return holds(deal().NachalniKarti()[seat], card); }),
               "a seat holds only what it was dealt");
    }
    expect(cards == kDeckSize, "every card is held, in the trick or collected");
}

void BridgePlayer::checkPicture() {
    const Phase phase = game().state().Faza;
    if (phase < Phase::Auction) return;
    const bool over = phase >= Phase::ShowingDeal;
    for (const Seat seat : allSeats(kPlayers)) {
        // The phase is tested first, so that contract() is not asked for during the auction.
        const bool dummy = phase > Phase::OpeningLead && deal().dummyShown() && seat == deal().contract().Mor();
        // After the play the hands are empty, so the cards first dealt are looked for instead.
        for (const Card card : over ? deal().NachalniKarti()[seat] : deal().cardsOf(seat)) {
            const CardItem* item = game().cardLayer().shown(card);
            expect(item && item->facing() == faceUpIf(over || dummy || seat == kOwnSeat),
                   "the user sees his own cards, the dummy's after the lead, and all after the play");
        }
    }
    for (const Card card : deal().trick().cards) {
        const CardItem* item = game().cardLayer().shown(card);
        expect(item && item->facing() == Facing::Up, "the trick lies face up");
    }
}

void BridgePlayer::checkTrick() {
    const Trick& trick = deal().trick();
    const Suit led = trick.cards.front().suit;
    // Tuples compare from the left: a trump beats any other card, then the led suit beats the
    // rest, and only then does the card itself count. With spades trumps and hearts led, the 2 of
    // spades beats the ace of hearts.
    const auto strength = [&](Card card) { return std::tuple(card.suit == deal().trumps(), card.suit == led, card); };
    const Seat taker =
        trick.seatAt(static_cast<int>(std::ranges::max_element(trick.cards, {}, strength) - trick.cards.begin()));

    for (const Seat seat : allSeats(kPlayers)) {
        // The hands are seen after the trick. Whoever played another suit and has none of the led
        // suit now had none when he played.
        expect(trick.cardOf(seat)->suit == led || lengthOf(led, deal().cardsOf(seat)) == 0, "nobody revokes");
    }
    // The leader can be told only if the trick just before was checked too. Before the first trick
    // no taker is noted, and the seat after the declarer must lead.
    if (noted_->tricks == deal().hand() - 1) {
        expect(trick.KoiPuskaParvi == noted_->leader.value_or(nextSeat(deal().contract().WhoPlay)),
               "the declarer's left leads, and then each taker");
    }
    expect(deal().hand1().back() == sideOf(taker), "the highest trump or the highest of the suit takes the trick");
    noted_->tricks = deal().hand();
    noted_->leader = taker;
}

void BridgePlayer::checkAuction() {
    const auto& calls = deal().auction().Anon();
    std::vector<AuctionEntry> bids;
    Seat seat = noted_->dealer;
    int passes = 0;
    for (const AuctionEntry& entry : calls) {
        // exchange hands back the seat that is due and moves on to the next in the same step.
        expect(entry.seat == std::exchange(seat, nextSeat(seat)), "the calls go round from the dealer");
        // Any other call sets the count back to zero, so at the end it holds just the closing
        // passes.
        passes = entry.call == kPass ? passes + 1 : 0;
        if (!isBid(entry)) continue;
        expect(bids.empty() || entry.call.bid() > bids.back().call.bid(), "the bids rise");
        bids.push_back(entry);
    }
    expect(passes == (bids.empty() ? 4 : 3), "three passes end an auction, or four without a bid");
    expect(deal().hand() == (bids.empty() ? 0 : kTricks), "a contract is played out");
    if (bids.empty()) return;

    const Contract contract = deal().contract();
    // The search keeps to the side of the last bid, since an opponent may have named the same
    // denomination earlier.
    const auto first = std::ranges::find_if(bids, [&](const AuctionEntry& entry) {
        return sideOf(entry.seat) == sideOf(bids.back().seat) &&
               entry.call.bid()->denomination == contract.bid.denomination;
    });
    expect(contract.bid == bids.back().call.bid() && first != bids.end() && first->seat == contract.WhoPlay,
           "the last bid is played by the first of its side to have named the denomination");
}

void BridgePlayer::checkRubber() {
    const RubberSheet& before = noted_->before.rubber_result;
    const RubberSheet& sheet = match().rubber_result;
    // The sizes are signed, so a sheet that lost rows gives a negative number and fails below.
    const auto below = std::ssize(sheet.UnderResult) - std::ssize(before.UnderResult);
    const auto above = std::ssize(sheet.UpResult) - std::ssize(before.UpResult);
    expect(below + above > 0 && below <= 2 && above <= 5, "a deal writes at most two rows below and five above");
    expect((below > 0) == (deal().result().surplus() >= 0), "only a contract that is made scores below the line");

    for (const auto* rows : {&sheet.UnderResult, &sheet.UpResult}) {
        for (const auto& [points, code] : *rows) {
            expect((points.us == 0 || points.them == 0) && (points.us + points.them) % 10 == 0,
                   "a row is one side's, in tens");
        }
    }
    expect(sheet.partScore(Side::Us) < 100 && sheet.partScore(Side::Them) < 100, "a hundred points make a game");

    const auto games = std::ranges::count(sheet.UnderResult, rubber_line::kGame, &RubberRow::code);
    const auto bonus = std::ranges::find(sheet.UpResult, rubber_line::kRubberBonus, &RubberRow::code);
    // A row has points for one side only, so the sum is the bonus whichever side won it.
    const int bonusPoints = bonus == sheet.UpResult.end() ? 0 : bonus->points.us + bonus->points.them;
    if (match().Rubber) {
        expect((games == 2 && bonusPoints == 700) || (games == 3 && bonusPoints == 500), "two games win the rubber");
    } else {
        // Without a rubber won each side has one game at most, and that makes it vulnerable. One
        // game each gives two games and both sides vulnerable, still without a bonus.
        expect(bonusPoints == 0 && games == vulnerable(Side::Us, match().zone) + vulnerable(Side::Them, match().zone),
               "a side is vulnerable by its one game");
    }
}

void BridgePlayer::checkBoard() {
    const int board = match().BroiIgri;
    const ImpSheet& sheet = match().imp_result;
    expect(std::ssize(sheet.result1) == board, "there is a row for each board");
    expect(std::abs(sheet.impove() - noted_->before.imp_result.impove()) <= 21, "a board is worth 21 IMPs at most");
    // A tie after the eighth board leaves the match open, and it goes on until a board gives one
    // side the lead.
    expect(match().winner().has_value() == (board >= 8 && sheet.impove() != 0), "eight boards and a lead end a match");

    const Zone others = zoneOf(other(sideOf(noted_->dealer)));
    // Boards 1 and 2 take the zone of the side that does not deal, board 3 has both and board 4
    // neither; board 5 starts again.
    expect(match().zone == std::array{Zone::None, others, others, Zone::Both}.at(board % 4),
           "the side that does not deal is vulnerable twice, then both, then neither");
}

void BridgePlayer::tellTrick() {
    QString view = "the trick " + inWords(deal().trick().cards);
    // The hands go by places at the table and not by this player's own numbering, so that all
    // players word the same trick alike.
    for (const Seat place : allSeats(kPlayers)) view += " / " + inWords(deal().cardsOf(seatAt(place)));
    sight(view);
}

/// A deal is known by the cards that the table's first place was dealt.
void BridgePlayer::tellResult() {
    const Seat first = seatAt(Seat(1));
    const Side side = sideOf(first);
    Hand cards = deal().NachalniKarti()[first];
    // Sorting the copy makes the words the same in whatever order the cards were dealt.
    std::ranges::sort(cards);

    // Score, zone and declarer are turned to the view of the first place, so that players in
    // different seats give the same numbers.
    std::vector<int> result{match().standing()[side], match().standing()[other(side)],
                            code(seenFrom(first, match().zone)), deal().auction().state().AnonBr};
    // A deal that was passed out has no contract, and its result ends with the number of calls.
    if (const auto& contract = deal().auction().contract()) {
        result.insert(result.end(), {contract->bid.code(), static_cast<int>(contract->stake),
                                     contract->WhoPlay.seenFrom(first, kPlayers).number()});
    }
    // Each trick adds 1 if the first place's side took it, else 0, in the order of play.
    for (const Side taker : deal().hand1()) result.push_back(taker == side);
    witness("the deal " + inWords(cards), joinScores(result, " "));
}

}  // namespace velmora::bridge
