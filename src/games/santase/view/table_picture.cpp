/*
 * Draws the table from one TablePicture. The rules run ahead of the picture: the Position already
 * holds a card at its destination while its flight is still waiting or in the air. The drawing
 * functions therefore leave such cards out of their destination, drawTalon() shows those still
 * waiting at the talon or the face-up slot, and drawFlight() shows the first at `flyingAt`.
 */
#include "games/santase/view/table_picture.h"

#include "games/santase/view/layout.h"

namespace velmora::santase {
namespace {

constexpr QPointF kLabelOffset{15, 2};
constexpr QPointF kPileStep{-1, -2};

bool inTransit(const TablePicture& picture, Card card) {
    return std::ranges::count(picture.flights, card, &Flight::card) > 0;
}

/// The cards that still lie in a slot, because others fly before them.
std::vector<Card> waitingIn(const TablePicture& picture, int slot) {
    std::vector<Card> cards;
    // The first flight is left out because drawFlight() shows it; keeping it would put the card on
    // the table twice.
    for (const Flight& flight : picture.flights | std::views::drop(1)) {
        if (flight.from == slot) cards.push_back(flight.card);
    }
    return cards;
}

void drawTalon(const TablePicture& picture, CardLayer& cards) {
    const Position& position = *picture.position;
    std::vector<Card> pile = waitingIn(picture, kTalonSlot);
    // The trumps are turned up when the last card has been dealt.
    const bool turnedUp = position.Faza != Phase::Dealing || pile.empty();
    // Waiting cards lie above the talon in the order in which they leave, and the trump card lies
    // at the bottom until it is turned up. Of twelve dealt cards none is waiting once the twelfth
    // is in the air, so the trump is turned up at that moment.
    pile.insert(pile.end(), position.talon.begin(), position.talon.end());
    if (!turnedUp) pile.push_back(position.faceUp.value());

    // Put from the bottom up, so that the next card to leave comes last; it is raised only if
    // something lies under it.
    for (const Card card : pile | std::views::reverse) {
        const bool raised = pile.size() > 1 && card == pile.front();
        cards.put(card, CardsPos(kTalonSlot) + (raised ? kPileStep : QPointF()), Facing::Down);
    }

    // When the nine of trumps is exchanged, it is already position.faceUp while it still flies,
    // and the old trump card stays here until its own flight begins.
    for (const Card card : waitingIn(picture, kFaceUpSlot)) cards.put(card, CardsPos(kFaceUpSlot), Facing::Up);
    if (turnedUp && position.faceUp && !inTransit(picture, *position.faceUp)) {
        cards.put(*position.faceUp, CardsPos(kFaceUpSlot), faceUpIf(!position.close));
    }
}

void drawHand(const TablePicture& picture, Seat seat, CardLayer& cards) {
    Hand hand = picture.position->hands[seat];
    // Cards on their way are dropped before the places are counted, so those already there close
    // up from place 1.
    std::erase_if(hand, [&](Card card) { return inTransit(picture, card); });

    int place = 0;
    for (const Card card : hand) cards.put(card, CardsPos(handSlot(seat, ++place)), picture.hands[seat]);
    if (picture.hands[seat] == Facing::Down) cards.keepInLine(hand);
}

void drawTrick(const TablePicture& picture, CardLayer& cards) {
    for (const Seat seat : allSeats(kPlayers)) {
        const auto card = picture.position->Ppuska(seat);
        if (card && !inTransit(picture, *card)) cards.put(*card, CardsPos(trickSlot(seat)), Facing::Up);
    }
}

void drawFlight(const TablePicture& picture, const Flight& flight, CardLayer& cards) {
    const auto holder = holderOf(flight.to);
    // The destination decides: a card played from a covered hand shows its face as soon as it
    // takes off, and one drawn into such a hand stays covered.
    cards.put(flight.card, picture.flyingAt, holder ? picture.hands[*holder] : Facing::Up);
}

void DrawPoints(const Score& score, Seat seat, const LanguageTable& lng, BorderTexts& labels) {
    // 45 deal points and 3 game points give "45 p. ( 3 )", with the "p." looked up in the user's
    // language.
    const QString points = QString::number(score.m_rez[seat]) + ' ' + lng.GetLanguageText("p.") + " ( " +
                           QString::number(score.m_orez[seat]) + " )";
    labels.DrawBorderText(points, scorePoint(seat), 'p' + QString::number(seat.number()));
}

void DrawObiaviavane2040(const std::optional<Announcement>& shown, Seat seat, const LanguageTable& lng,
                         BorderTexts& labels) {
    const bool announced = shown && shown->o2040 == seat;
    labels.DrawBorderText(announced ? lng.GetLanguageText(QString::number(static_cast<int>(shown->anons))) : "",
                          Pos2040(seat) + kLabelOffset, "2040" + QString::number(seat.number()));
}

}  // namespace

void drawCards(const TablePicture& picture, CardLayer& cards) {
    if (!picture.position) return;
    drawTalon(picture, cards);
    for (const Seat seat : allSeats(kPlayers)) drawHand(picture, seat, cards);
    if (!picture.endgame) drawTrick(picture, cards);
    // Put last, after all the cards that lie still.
    if (!picture.flights.empty()) drawFlight(picture, picture.flights.front(), cards);
}

void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view) {
    for (const Seat seat : allSeats(kPlayers)) {
        DrawPoints(picture.score, seat, lng, view.labels());
        DrawObiaviavane2040(picture.announcement, seat, lng, view.labels());
    }
    view.labels().DrawBorderText(picture.tooltext.isEmpty() ? "" : lng.GetLanguageText(picture.tooltext), postooltip,
                                 "tooltext");
    view.DrawStrelka(picture.position && !picture.endgame ? picture.position->strelka : std::nullopt);
}

}  // namespace velmora::santase
