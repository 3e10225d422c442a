/*
 * Drives one client of the game as a user would and checks what that client knows and shows. act()
 * makes a single move, picked by the open window first and the phase after it, so a draw or an
 * exchange takes several calls. check() looks at the cards, the picture and the score as they
 * stand, and uses `noted_`, its memory of the current deal, to judge the step to the next one.
 * Facts about tricks and totals are also told in an order that does not depend on the player's own
 * seat, so that accounts of several players can be compared.
 */
#include "games/sergeant_major/player/sergeant_major_player.h"

#include <numeric>
#include <set>

#include "games/cards/bid_words.h"
#include "games/sergeant_major/table/score_rows.h"
#include "games/sergeant_major/view/blato_get_cards_window.h"
#include "games/sergeant_major/view/layout.h"
#include "games/sergeant_major/view/naddavane_blato_window.h"

namespace velmora::sergeant_major {
namespace {

// Shifts a press 20 to the right and 40 down from a card's position, so that it lands inside the
// card.
constexpr QPointF kIntoCard{20, 40};

int sum(const auto& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

}  // namespace

QPointF handPoint(int index) {
    return CardsPos(handSlot(kOwnSeat, index)) + kIntoCard;
}

QPointF talonPoint(int index) {
    return spreadTalonPos(index) + kIntoCard;
}

QString SergeantMajorPlayer::position() const {
    const DealState& now = game().state();
    QString words = QString("match %1, row %2, phase %3")
                        .arg(matchesRecorded() + 1)
                        .arg(game().m_orez().orez().size())
                        .arg(static_cast<int>(now.Faza));
    if (now.deal) {
        words += QString(", declarer %1, trick %2, card %3")
                     .arg(deal().KoiZapochva().number())
                     .arg(deal().hand())
                     .arg(deal().trick().size());
    }
    return words + ' ' + topWindow();
}

// Playing

void SergeantMajorPlayer::act() {
    // An open window comes before the cards: while there is one, the phase is not looked at. A
    // watcher may close windows but plays no card.
    const QString window = topWindow();
    if (window == NaddavaneBlatoWindow::kId) {
        declare();
    } else if (window == BlatoGetCardsWindow::kId) {
        draw();
    } else if (!window.isEmpty()) {
        click("OK");
    } else if (game().state().Faza == Phase::OwnExchange) {
        exchange();
    } else if (game().awaited() == Awaited::OwnMove && !game().seats().watch) {
        const Hand& hand = deal().cardsOf(kOwnSeat);
        // legalCards() gives cards, while a press needs a place, so the chosen card is looked up
        // in the hand for its index.
        press(handPoint(static_cast<int>(std::ranges::find(hand, anyOf(deal().legalCards())) - hand.begin())));
    }
}

void SergeantMajorPlayer::declare() {
    const UsedDeclarations& used = game().match().Obiavi(kOwnSeat);
    std::vector<Declaration> open;
    std::ranges::copy_if(kContracts, std::back_inserter(open), [&](Declaration contract) { return !used[contract]; });
    // Pass is kept apart from the contracts and is tried one time in five, as long as this seat
    // has not used it up. Contracts already declared are left out of `open`, so the choice falls
    // on one that can still be made.
    const Declaration declaration = !used[Declaration::Pass] && oneIn(5) ? Declaration::Pass : anyOf(open);
    // The button is found by its text, which is therefore asked for in the language that the
    // client is using.
    client().user().click(*client().top(), GameName(*client().app.languages.current(), code(declaration)));
}

// Makes one choice or closes the window. Disabled buttons are left out, since they are not on
// offer, and the cast counts on each radio button in this window being a RadioButton.
void SergeantMajorPlayer::draw() {
    std::vector<const RadioButton*> offered;
    for (const QRadioButton* button : client().top()->content()->findChildren<QRadioButton*>()) {
        if (button->isEnabled()) offered.push_back(static_cast<const RadioButton*>(button));
    }
    offered.empty() || oneIn(5) ? client().user().click(*client().top(), "OK") : client().user().click(*anyOf(offered));
}

// A swap takes two calls: the first presses a talon card, and once SelectT holds it the next
// presses a card of the hand. One call in eight presses the start button instead, so the exchange
// may end with a card still picked.
void SergeantMajorPlayer::exchange() {
    if (oneIn(8)) return press(kStartButton.center());
    const bool picked = game().state().input.SelectT.has_value();
    press(picked ? handPoint(random().RandNumber(kHandSize) - 1) : talonPoint(random().RandNumber(kTalonSize) - 1));
}

// Checking

void SergeantMajorPlayer::check() {
    const DealState& now = game().state();
    if (!now.deal) return;
    checkCards();
    checkPicture();
    // The requests are judged only when all are in; before that the sums are still incomplete.
    if (deal().stage() == Stage::Draw && deal().requestsComplete()) checkDraw();
    if (deal().strelka()) checkTrick();
    // A watcher scores nothing, and may have missed how the deal began.
    if (game().seats().watch) return;

    // Different codes mean a new deal. checkNewDeal() has to see the old note before it replaces
    // it, and `passed` is set only afterwards, so at the next deal it tells how this one ended.
    if (!noted_ || noted_->codes != now.codes) checkNewDeal();
    noted_->passed = deal().stage() == Stage::Passed;
    if (now.Faza == Phase::Results && now.counted) checkMatch();
}

// Compares the new deal with the note on the one before. With 15 deals in a match the table holds
// 0 to 14 rows when a deal begins. After a deal noted at 14 rows, (14 + 1) % 15 gives 0 rows and
// one more match is recorded; after one noted at 6 rows there must be 7 and no new match.
void SergeantMajorPlayer::checkNewDeal() {
    const auto& rows = game().m_orez().orez();
    expect(deckFromCodes(game().state().codes).has_value(), "a deal is the 52 cards");
    expect(game().match().brgame() == std::ssize(rows) + 1 && rows.size() < kDealsInMatch, "a match has 15 deals");
    if (deal().Naddavane() != Declaration::NoTrump) {
        expect(deal().progress().LastResult == (rows.empty() ? Results{} : resultsOf(rows.back())),
               "the draw goes by the last row");
    }
    if (noted_) {
        // Neither the rows nor the matches have moved, so the last deal was not counted: it was
        // passed, and the same declarer deals with it again.
        const bool redealt = rows.size() == noted_->rows && matchesRecorded() == noted_->matches;
        const bool matchEnded = !redealt && noted_->rows + 1 == kDealsInMatch;
        expect(!noted_->passed || redealt, "a passed deal does not count");
        expect(!redealt || game().match().Obiavi(noted_->declarer)[Declaration::Pass], "only a pass deals again");
        expect(deal().KoiZapochva() == after(noted_->declarer, redealt ? 0 : 1), "a played deal moves the declarer on");
        expect(redealt || rows.size() == (noted_->rows + 1) % kDealsInMatch, "a played deal adds one row");
        expect(matchesRecorded() == noted_->matches + matchEnded, "a match is recorded, once");
    }
    noted_ = {game().state().codes, deal().KoiZapochva(), rows.size(), matchesRecorded()};
}

void SergeantMajorPlayer::checkCards() {
    std::set<Card> cards(deal().talon().begin(), deal().talon().end());
    cards.insert(deal().trick().cards.begin(), deal().trick().cards.end());
    // hand() counts a trick as soon as it is full, though its cards still lie on the table. With
    // hand() at 5 and a full trick, 4 are gathered: 52 - 3 * 4 = 40 cards must be found in the
    // talon, the hands and the trick.
    const int gathered = deal().hand() - deal().strelka().has_value();
    for (const Seat seat : allSeats(kPlayers)) {
        const Hand& hand = deal().cardsOf(seat);
        cards.insert(hand.begin(), hand.end());
        expect(std::ssize(hand) == kHandSize - gathered - deal().trick().cardOf(seat).has_value(),
               "a seat holds a card for each trick to come");
        // The order by trumps and the marked voids are checked during play only.
        if (deal().stage() != Stage::Play) continue;
        expect(std::ranges::is_sorted(hand, {}, [&](Card card) { return cardCode(card, deal().trumps()); }),
               "a hand in play is in order, the trumps last");
        for (const Card card : hand) expect(!deal().NiamaBoia()[seat][card.suit], "a seat marked void is void");
    }
    expect(std::ssize(cards) == kDeckSize - kPlayers * gathered, "no card is lost or there twice");
    expect(sum(deal().m_rez()) == deal().hand() - kTricks, "the results are the tricks less the targets");
}

void SergeantMajorPlayer::checkPicture() {
    const DealState& now = game().state();
    // Cards are still on their way while dealing, so the picture is not compared.
    if (now.Faza == Phase::Dealing) return;
    const auto lies = [&](Card card, bool faceUp) {
        // A card without an item on the table fails both ways, whether it should lie face up or
        // face down.
        const CardItem* item = game().cardLayer().shown(card);
        return item && (item->facing() != Facing::Down) == faceUp;
    };
    for (const Seat seat : allSeats(kPlayers)) {
        for (const Card card : deal().cardsOf(seat)) {
            expect(lies(card, seat == kOwnSeat), "the user sees the faces of his own cards only");
        }
    }
    for (const Card card : deal().trick().cards) expect(lies(card, true), "the trick lies face up");
    if (game().seats().watch) return;
    for (const Card card : deal().talon()) {
        expect(lies(card, now.Faza == Phase::OwnExchange), "the user sees the talon in his own exchange only");
    }
}

// Settles the last results with the draw. A taker's result falls by each card asked for and the
// victim's rises by the same: +2, -1, -1 becomes 0, 0, 0 when the first seat takes one from each
// of the others.
void SergeantMajorPlayer::checkDraw() {
    const PerPlayer<DrawRequests> requests = deal().ChCards();
    Results unsettled = deal().progress().LastResult;
    for (const Seat taker : allSeats(kPlayers)) {
        for (const Suit suit : kSuits) {
            const int count = sum(requests[taker][suit]);
            expect(count <= (suit == deal().trumps() ? 0 : suitLengths(deal().cardsOf(taker))[suit]),
                   "a taker draws no trumps, and no more of a suit than he holds");
            unsettled[taker] -= count;
            for (const Seat victim : allSeats(kPlayers)) unsettled[victim] += requests[taker][suit][victim];
        }
    }
    for (const Seat seat : allSeats(kPlayers)) {
        const int result = deal().progress().LastResult[seat];
        // What remains must lie between 0 and the last result, so nobody takes more than he won or
        // gives more than he lost. A seat at 0 must stay at 0.
        expect(std::min(result, 0) <= unsettled[seat] && unsettled[seat] <= std::max(result, 0),
               "the draw stays within the last results");
    }
}

void SergeantMajorPlayer::checkTrick() {
    const Trick& trick = deal().trick();
    const Suit led = trick.cards.front().suit;
    // The account lists the results, then for each place the card played and the cards still held,
    // and last the talon. Players can be compared only if all of them build it in this same order.
    std::vector<int> table = byPlace(deal().m_rez());
    for (const Seat place : allSeats(kPlayers)) {
        const Seat seat = seatAt(place);
        const Card card = trick.cardOf(seat).value();
        // The hand is looked at after the card has left it. That is enough: if the card was of
        // another suit and none of the led suit remain, the seat had none to play.
        expect(card.suit == led || suitLengths(deal().cardsOf(seat))[led] == 0, "a seat follows suit if it can");
        table.push_back(cardCode(card));
        for (const Card held : deal().cardsOf(seat)) table.push_back(cardCode(held));
    }
    for (const Card card : deal().talon()) table.push_back(cardCode(card));
    tell(QString("trick %1").arg(deal().hand()), table);
    sight("the trick " + joinScores(table, " "));
}

void SergeantMajorPlayer::checkMatch() {
    const MatchTable& table = game().m_orez();
    // The note was taken when the deal began, so counting the deal must have added exactly one row
    // to it.
    expect(table.orez().size() == noted_->rows + 1 && table.orez().back() == rowOf(deal().m_rez()),
           "the newest row is the deal's");
    expect(sum(table.totals()) == 0, "the totals add up to 0");
    tell("the totals", byPlace(resultsOf(table.totals())));

    int contracts = 0;
    for (const Seat seat : allSeats(kPlayers)) {
        contracts += std::ranges::count_if(kContracts, [&](Declaration d) { return game().match().Obiavi(seat)[d]; });
    }
    // A contract declared twice by one seat sets the same mark again, which would leave this count
    // below the number of rows. Passes are not among the contracts and add no row.
    expect(contracts == std::ssize(table.orez()), "no seat declares a contract twice in a match");
}

void SergeantMajorPlayer::tell(const QString& fact, const std::vector<int>& account) {
    const std::vector<int>& codes = game().state().codes;
    // A watcher who came in the middle of this deal does not know how it was dealt.
    if (codes.empty()) return;
    // The deal is named by the hand first dealt to place 1, which is the same hand for each player
    // wherever he sits. Slots count from 1 and the codes from 0, hence the - 1.
    const auto dealt = std::span(codes).subspan(handSlot(seatAt(Seat(1)), 0) - 1, kHandSize);
    witness(fact + " of the deal " + joinScores({dealt.begin(), dealt.end()}, " "), joinScores(account, " "));
}

// Turns values kept by this player's seats into the order of the table's places, which the players
// have in common.
std::vector<int> SergeantMajorPlayer::byPlace(const Results& values) const {
    std::vector<int> turned;
    for (const Seat place : allSeats(kPlayers)) turned.push_back(values[seatAt(place)]);
    return turned;
}

}  // namespace velmora::sergeant_major
