/*
 * Plays at a table with random clicks and holds its state to the laws of the game. act answers a
 * window or makes a move, while check works out tricks, points and scores anew from the log of
 * played cards. noted_ carries the start and end of one deal over to the next, so that turns,
 * scores and matches can be compared. What was seen is also told through witness and sight.
 */
#include "games/santase/player/santase_player.h"

#include <set>

#include "games/santase/rules/trick.h"
#include "games/santase/view/layout.h"
#include "games/santase/view/score_santase_window.h"

namespace velmora::santase {
namespace {

QPointF centreOf(int slot) {
    return QRectF(CardsPos(slot), kCardSize).center();
}

/// The seat that played the card at this index of a whole deal's log.
Seat playerOf(const Deal& deal, std::size_t index) {
    // A trick is two log entries, and its leader took the trick before: for index 5 that is vz[1],
    // and the odd index makes the player his opponent. The first two entries have no earlier taker
    // and fall back on the starter.
    const Seat leader = index < 2 ? deal.position().KoiZapochva : deal.vz().at(index / 2 - 1);
    return index % 2 == 0 ? leader : opponentOf(leader);
}

/// The cards that the player of a logged card held beside it, once there were no more draws.
Hand heldAt(const Deal& deal, std::size_t index) {
    const Seat seat = playerOf(deal, index);
    // Starts from the cards left at the end and adds back what the seat played from this index on,
    // the logged card included. While the talon is open, a card drawn later would slip in as well.
    Hand hand = deal.position().hands[seat];
    for (std::size_t later = index; later < deal.kd().size(); ++later) {
        if (playerOf(deal, later) == seat) hand.push_back(deal.kd()[later]);
    }
    return hand;
}

/// The tricks that were played with the talon open.
std::size_t openTricks(const Position& now) {
    // The deal leaves 12 of 24 cards, and each open trick takes two of them: a talon of 9 and the
    // face-up card give (12 - 10) / 2 = 1.
    return (kDeckSize - kPlayers * kHandSize - now.talon.size() - (now.faceUp ? 1 : 0)) / kPlayers;
}

}  // namespace

QString SantasePlayer::position() const {
    const DealState& now = game().state();
    const auto [own, other] = game().score().m_orez.values;
    QString words = QString("match %1, %2 : %3").arg(matchesRecorded() + 1).arg(own).arg(other);
    if (now.deal) {
        const Position& cards = deal().position();
        words += QString(", phase %1, trick %2 with %3, face up %4%5")
                     .arg(static_cast<int>(cards.Faza))
                     .arg(cards.hand)
                     .arg(cards.trick.size())
                     .arg(cards.faceUp ? toString(*cards.faceUp).c_str() : "none")
                     .arg(now.endgame           ? ", over"
                          : now.flights.empty() ? ""
                                                : ", flying");
    }
    return words + ' ' + topWindow();
}

// Playing

void SantasePlayer::act() {
    const QString window = topWindow();
    if (window == ScoreSantaseWindow::kId) {
        click(oneIn(10) ? "Details" : "Ok");
    } else if (!window.isEmpty()) {
        click("OK");
    } else if (game().awaited() == Awaited::OwnMove && !game().seats().watch) {
        move();
    }
}

void SantasePlayer::move() {
    const Position& now = deal().position();
    // One press on the face-up slot serves for both the exchange and the closing. The chance is
    // drawn only where the move is allowed.
    const bool touchesTalon = (now.mayExchange(kOwnSeat) && !oneIn(4)) || (now.mayClose(kOwnSeat) && oneIn(6));
    press(centreOf(touchesTalon ? kFaceUpSlot : anyOf(now.legalPlaces())));
}

// Checking

void SantasePlayer::check() {
    const DealState& now = game().state();
    if (!now.deal) return;
    // A watcher who came in the middle of the deal knows neither its deck nor its first tricks.
    const bool sawItAll = !now.codes.empty();
    // Must come before the checks below, which read noted_. Different codes mean a different deal.
    if (sawItAll && (!noted_ || noted_->codes != now.codes)) checkNewDeal();
    if (deal().position().Faza == Phase::Dealing) return;

    checkCards();
    if (now.flights.empty()) checkPicture();
    if (deal().position().strelka) tellTrick();
    if (!sawItAll) {
        noteGuessedScore();
        // Forgets the last whole deal, so that a later one is not compared with a deal that was
        // not its predecessor.
        return noted_.reset();
    }

    // A filled after marks the deal as checked, so its end is examined once however often check
    // runs. It is set before the checks because checkGamePoints and tellResult read it.
    if (!now.endgame || noted_->after || game().seats().watch) return;
    noted_->after = game().score().m_orez;
    checkTricks();
    checkPoints();
    checkGamePoints();
    tellResult();
}

void SantasePlayer::checkNewDeal() {
    const Seat starter = deal().position().KoiZapochva;
    const PerPlayer<int> points = game().score().m_orez;
    expect(std::ranges::max(points) <= 10, "a decided match has no further deal");
    if (noted_ && !game().seats().watch) {
        // A score of 11 decides the match, and the next deal then starts from zero. If the end of
        // the last deal was not noted, after is empty and equals no score, so the expectation on
        // carried points fails.
        const bool decided = std::ranges::max(noted_->after.value_or(points)) >= 11;
        expect(starter == opponentOf(noted_->starter), "the seats start in turn");
        expect(matchesRecorded() == noted_->matches + decided, "a decided match is recorded, once");
        expect(points == (decided ? PerPlayer<int>{} : noted_->after), "the game points are carried over");
    }
    noted_ = {game().state().codes, starter, points, matchesRecorded()};
}

void SantasePlayer::checkCards() {
    const Position& now = deal().position();
    expect(now.plausible(), "the hands are sorted and of one size, and no card is there twice");

    // now.hand already counts a full trick that still lies on the table; this is the number of
    // tricks gathered. With hand at 3 and strelka set it is 2.
    const int gathered = now.hand - (now.strelka ? 1 : 0);
    if (now.close) {
        const int closedAfter = static_cast<int>(openTricks(now));
        expect(closedAfter >= 1 && closedAfter <= 4, "the talon is closed after one to four tricks");
        expect(now.player_cards() == closedAfter + 6 - now.hand, "nobody draws from a closed talon");
        expect(game().seats().OP || now.close == kOwnSeat, "the computer never closes");
    } else {
        // After five tricks one talon card is left, and the sixth draw takes it together with the
        // face-up card; max turns 11 - 12 into 0.
        expect(std::ssize(now.talon) == std::max(11 - 2 * gathered, 0), "two cards are drawn after a trick");
        expect(now.faceUp.has_value() == (gathered < 6), "the face-up card goes after the sixth trick");
    }
    if (game().state().codes.empty()) return;

    std::set<Card> cards(deal().kd().begin(), deal().kd().end());
    for (const auto& pile : {now.hands[kOwnSeat], now.hands[kOtherSeat], now.talon}) {
        cards.insert(pile.begin(), pile.end());
    }
    if (now.faceUp) cards.insert(*now.faceUp);
    expect(cards.size() == kDeckSize, "every card is held, played or in the talon");
    expect(std::ssize(deal().kd()) == 2 * gathered + std::ssize(now.trick), "every played card is logged");
}

void SantasePlayer::checkPicture() {
    const Position& now = deal().position();
    const auto lies = [this](Card card, int slot, bool up) {
        const CardItem* item = game().cardLayer().shown(card);
        return item && item->place == CardsPos(slot) && item->facing() == faceUpIf(up);
    };
    for (const Seat seat : allSeats(kPlayers)) {
        int slot = handSlot(seat, 0);
        for (const Card card : now.hands[seat]) {
            expect(lies(card, ++slot, seat == kOwnSeat), "the hands are packed, and only the user's shows its faces");
        }
        const auto played = now.Ppuska(seat);
        // The comparison works both ways: during play the card must lie there face up, and once
        // the deal is over it must not.
        expect(!played || lies(*played, trickSlot(seat), true) != game().state().endgame,
               "the trick lies face up until the deal is over");
    }
    expect(!now.faceUp || lies(*now.faceUp, kFaceUpSlot, !now.close), "the trump shows until the talon is closed");
}

void SantasePlayer::checkTricks() {
    const Position& end = deal().position();
    const std::vector<Card>& kd = deal().kd();
    for (std::size_t answer = 1; answer < kd.size(); answer += 2) {
        const Card lead = kd[answer - 1];
        const Seat taker = playerOf(deal(), beats(kd[answer], lead, end.Naddavane) ? answer : answer - 1);
        expect(deal().vz().at(answer / 2) == taker, "the stronger card takes the trick");
        // The duty to follow holds once the talon is closed or used up. If it was closed after 2
        // tricks, answers 1 and 3 are skipped and answer 5 is the first to be judged.
        if (end.Faza == Phase::TalonOpen || answer / 2 < openTricks(end)) continue;
        expect(holds(strictAnswers(heldAt(deal(), answer), lead, end.Naddavane), kd[answer]), "every answer is legal");
    }
    expect(!end.close || end.close == deal().vz().at(openTricks(end) - 1), "only the leader closes");
}

void SantasePlayer::checkPoints() {
    const Position& end = deal().position();
    const std::vector<Card>& kd = deal().kd();
    // Trick points are taken off the final score, and what is left must be marriages. A seat at 66
    // with 26 from tricks keeps 40, which is one forty or two twenties.
    PerPlayer<int> announced = end.m_rez;
    PerPlayer<int> announceable;
    for (std::size_t index = 0; index < kd.size(); ++index) {
        if (index / 2 < deal().vz().size()) announced[deal().vz()[index / 2]] -= GetCardPoint(kd[index]);
        const auto spouse = spouseOf(kd[index]);
        if (index % 2 == 1 || index == 0 || !spouse || !holds(heldAt(deal(), index), *spouse)) continue;
        announceable[playerOf(deal(), index)] += spouse->suit == end.Naddavane ? 40 : 20;
    }
    // A hand count of 12 means that every trick was played, and the taker of the last one has 11
    // extra.
    if (end.hand == 12) announced[deal().vz().back()] -= 11;

    // The spouse of a card that was led may also have been drawn afterwards.
    for (const Seat seat : allSeats(kPlayers)) {
        expect(announced[seat] >= 0 && announced[seat] % 20 == 0 && announced[seat] <= announceable[seat],
               "the deal points are those of tricks, marriages and the twelfth trick");
    }
    const auto [low, high] = std::ranges::minmax(end.m_rez);
    // From 65 the largest single gain is a forty, hence 65 + 40 = 105.
    expect(low <= 65 && high <= 105, "a deal ends when a seat passes 65");
    expect(high > 65 || (end.close && end.player_cards() == 0), "only a closed deal ends below 66");
}

void SantasePlayer::checkGamePoints() {
    const Position& end = deal().position();
    const bool decidedByPoints = std::ranges::max(end.m_rez) > 65;
    // If nobody passed 65, the seat that closed has failed and loses.
    const Seat loser = !decidedByPoints ? end.close.value() : end.m_rez[kOwnSeat] > 65 ? kOtherSeat : kOwnSeat;
    const bool routed = end.close == loser || std::ranges::count(deal().vz(), loser) == 0;

    PerPlayer<int> due = noted_->before;
    due[opponentOf(loser)] += routed ? 3 : end.m_rez[loser] < 33 ? 2 : 1;
    expect(noted_->after == due, "one seat gains, by how far the other has come");
}

/// The state that a watcher is sent does not tell who has taken a trick, and a trick of two nines brings its taker no
/// points. If such a trick lay before the watcher came, he cannot tell whether the loser took it, and so whether the
/// winner gains 3 game points.
void SantasePlayer::noteGuessedScore() {
    if (!game().state().endgame) return void(cameInPlay_ = true);
    // Reads and clears the flag in one step, so that a deal is judged once, and only if it was
    // seen in play.
    if (!std::exchange(cameInPlay_, false)) return;

    const Position& end = deal().position();
    if (std::ranges::max(end.m_rez) <= 65) return;
    const Seat loser = end.m_rez[kOwnSeat] > 65 ? kOtherSeat : kOwnSeat;
    // A loser who closed costs 3 for certain, and one known to have taken a trick does not, so
    // neither leaves a guess.
    if (end.close == loser || !end.kapo[loser]) return;

    // The watcher has seen every card but those of the tricks before he came.
    std::vector<Card> seen = deal().kd();
    for (const auto& pile : {end.hands[kOwnSeat], end.hands[kOtherSeat], end.talon})
        seen.insert(seen.end(), pile.begin(), pile.end());
    if (end.faceUp) seen.push_back(*end.faceUp);
    // Two unseen nines are enough for a trick worth nothing to lie among those he missed.
    const auto ninesUnseen = std::ssize(kSuits) - std::ranges::count(seen, Rank::Nine, &Card::rank);
    guessedGamePoints_ |= ninesUnseen >= 2;
}

/// A deal is known by its talon, which all seats see alike.
QString SantasePlayer::dealName() const {
    return "the deal " + joinScores({noted_->codes.begin() + kPlayers * kHandSize, noted_->codes.end()}, " ");
}

void SantasePlayer::tellTrick() {
    const Position& now = deal().position();
    std::vector<int> cards;
    std::vector<int> account;
    for (const Seat place : allSeats(kPlayers)) {
        const Seat seat = seatAt(place);
        // Both cards are on the table here, because check calls this only while strelka is set.
        std::vector<int> seen{now.m_rez[seat], dealCode(now.Ppuska(seat).value())};
        std::ranges::transform(now.hands[seat], std::back_inserter(seen), dealCode);
        cards.insert(cards.end(), seen.begin(), seen.end());
        account.insert(account.end(), seen.begin(), seen.end());
        // The last trick may be seen before the deal is scored, or after.
        if (!now.finished()) account.push_back(game().score().m_orez[seat]);
    }
    const QString view = joinScores(account, " ");
    // The cards and the deal points, which every watcher can be held to.
    if (!game().seats().watch || guessedGamePoints_) sight("the cards of the trick " + joinScores(cards, " "));
    if (!guessedGamePoints_) sight("the trick " + view);
    // dealName reads noted_, which a watcher who came late does not have.
    if (!game().seats().watch) witness(dealName() + ", trick " + QString::number(now.hand), view);
}

void SantasePlayer::tellResult() {
    std::vector<int> account;
    for (const Seat place : allSeats(kPlayers)) {
        account.insert(account.end(), {deal().position().m_rez[seatAt(place)], noted_->after.value()[seatAt(place)]});
    }
    witness(dealName(), joinScores(account, " "));
}

}  // namespace velmora::santase
