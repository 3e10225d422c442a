/*
 * Carries out the moves of one deal on a single Position and logs the cards played and the takers.
 * After startPlay() a trick runs through two calls of playCard(), then Strelka(), which scores it,
 * then InitVziatka(), which clears the table and lets the seats draw. The trick stays on the table
 * between the last two, with its taker in strelka. Cards gained by a draw or an exchange pass
 * through take(), which sorts the hand again.
 */
#include "games/santase/rules/deal.h"

#include <utility>

#include "games/santase/rules/trick.h"

namespace velmora::santase {
namespace {

// 24 / 2 = 12, a count reached only if nobody closes the talon: closing after four tricks leaves
// six more, so ten at most.
constexpr int kTricks = kDeckSize / kPlayers;
/// One more than a ten is worth, so that a deal that is played out cannot be drawn.
constexpr int kLastTrickPoints = 11;

void require(bool due, const char* what) {
    if (!due) throw std::logic_error(what);
}

}  // namespace

Deal::Deal(const Deck& deck, Seat starter) {
    const auto talon = deck.begin() + kPlayers * kHandSize;
    now_.hands[kOwnSeat].assign(deck.begin(), deck.begin() + kHandSize);
    now_.hands[kOtherSeat].assign(deck.begin() + kHandSize, talon);
    // Twelve cards are in the hands by now, so eleven go face down and the 24th lies face up and
    // names the trumps.
    now_.talon.assign(talon, deck.end() - 1);
    now_.faceUp = deck.back();
    now_.Naddavane = deck.back().suit;
    now_.KoiZapochva = now_.KoiPuskaParvi = starter;
}

// The log copies now_.trick and not the parameter, which has been moved from; this needs now_ to
// be declared before kd_.
Deal::Deal(Position position) : now_(std::move(position)), kd_(now_.trick) {
    if (now_.strelka) vz_.push_back(*now_.strelka);
}

void Deal::startPlay() {
    require(now_.Faza == Phase::Dealing, "the play has begun already");
    now_.Faza = Phase::TalonOpen;
    for (Hand& hand : now_.hands) SortCards(hand, now_.Naddavane);
}

PlayedCard Deal::playCard(int place) {
    require(now_.awaitsCard(), "no card is due");
    const Seat seat = now_.KoiENaRed();
    const Card card = now_.hands[seat].at(place - 1);
    // Asked before the card joins the trick, because a marriage counts only while the trick is
    // empty.
    const auto marriage = now_.Check2040(card);

    if (marriage) now_.m_rez[seat] += static_cast<int>(*marriage);
    std::erase(now_.hands[seat], card);
    now_.trick.push_back(card);
    kd_.push_back(card);
    return {seat, card, marriage};
}

Card Deal::exchangeNine() {
    const Seat seat = now_.KoiPuskaParvi;
    require(now_.mayExchange(seat), "the nine may not be exchanged");
    // The nine takes the face-up place and will be drawn last in its stead.
    const Card gained = std::exchange(now_.faceUp.value(), now_.trumpNine());
    std::erase(now_.hands[seat], now_.trumpNine());
    take(seat, gained);
    return gained;
}

void Deal::Close() {
    require(now_.mayClose(now_.KoiPuskaParvi), "the talon may not be closed");
    now_.Faza = Phase::TalonClosed;
    now_.close = now_.KoiPuskaParvi;
}

bool Deal::Strelka() {
    // Once strelka is set a second call changes nothing, so a trick cannot be counted twice.
    if (now_.trick.size() < kPlayers || now_.strelka) return false;
    const Card lead = now_.trick.front();
    const Card answer = now_.trick.back();
    const Seat taker = beats(answer, lead, now_.Naddavane) ? opponentOf(now_.KoiPuskaParvi) : now_.KoiPuskaParvi;

    // Counted before the points, so that the twelfth trick compares 12 with kTricks and earns the
    // extra points.
    ++now_.hand;
    now_.m_rez[taker] += GetCardPoint(lead) + GetCardPoint(answer) + (now_.hand == kTricks ? kLastTrickPoints : 0);
    now_.kapo[taker] = false;
    now_.strelka = taker;
    vz_.push_back(taker);
    return true;
}

std::vector<DrawnCard> Deal::InitVziatka() {
    require(now_.strelka.has_value(), "the trick has no taker");
    const Seat taker = *std::exchange(now_.strelka, std::nullopt);
    now_.KoiPuskaParvi = taker;
    now_.trick.clear();
    if (now_.Faza != Phase::TalonOpen) return {};
    // Braces evaluate from left to right, so the taker draws first.
    return {draw(taker), draw(opponentOf(taker))};
}

DrawnCard Deal::draw(Seat seat) {
    // Eleven face-down cards last for five tricks of two draws. After the sixth the taker gets the
    // eleventh and the other seat the face-up card.
    const bool last = now_.talon.empty();
    const Card card = last ? now_.faceUp.value() : now_.talon.front();
    if (last) {
        now_.faceUp.reset();
        // The phase changes but close stays empty, which tells a talon that is used up from one
        // that a seat closed.
        now_.Faza = Phase::TalonClosed;
    } else {
        now_.talon.erase(now_.talon.begin());
    }
    take(seat, card);
    return {seat, card, last};
}

void Deal::take(Seat seat, Card card) {
    now_.hands[seat].push_back(card);
    SortCards(now_.hands[seat], now_.Naddavane);
}

}  // namespace velmora::santase
