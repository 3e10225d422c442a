/*
 * Draws a TablePicture: its cards into a CardLayer, its seat labels and arrow into a TableView.
 * The slots dealt so far are worked out first, and decide whether a card is drawn in the deck or
 * at its place in a hand or the talon. Nothing is kept between calls, so each one shows just what
 * the picture says.
 */
#include "games/sergeant_major/view/table_picture.h"

#include "games/cards/bid_words.h"
#include "games/sergeant_major/view/layout.h"

namespace velmora::sergeant_major {
namespace {

constexpr QPointF kPileStep{-1, -2};

using Dealt = std::array<bool, kDeckSize + 1>;

// Goes through the dealing order again for the first cardsOut cards and marks their slots. Slots
// count from 1, so entry 0 stays false and the array has one entry more than the deck.
Dealt dealtSlots(const TablePicture& picture) {
    Dealt dealt{};
    for (int out = 0; out < picture.cardsOut; ++out)
        dealt.at(KartaZaRazdavane(picture.deal->KoiZapochva(), out)) = true;
    return dealt;
}

/// The last two cards stand out of the pile for as long as it is thick.
void drawDeck(const TablePicture& picture, const Dealt& dealt, CardLayer& cards) {
    const int thickness = showrcard(picture.deal->KoiZapochva(), picture.cardsOut - 1);
    for (int slot = 1; slot <= kDeckSize; ++slot) {
        const auto card = picture.deal->k(slot);
        if (dealt.at(slot) || !card) continue;
        // Slots up to 50 lie at height 0, and 51 and 52 at 1 and 2 if the pile is thick enough.
        // With a thickness of 2 both are at height 1, which is {180, 177}. The clamp needs a
        // thickness of at least 1.
        const int height = std::clamp(slot - (kDeckSize - 2), 0, thickness - 1);
        cards.put(*card, kDeckPoint + kPileStep * height, Facing::Down);
    }
}

/// Between tricks a hidden card moves only by a sort, a draw or a swap, none of which is for the user to follow.
void putHeld(const TablePicture& picture, Card card, QPointF place, Facing facing, CardLayer& cards) {
    cards.put(card, place, facing);
    if (facing == Facing::Down && !picture.places.Move() && picture.deal->trick().empty()) cards.skipGlide(card);
}

void drawHands(const TablePicture& picture, const Dealt& dealt, CardLayer& cards) {
    for (const Seat seat : allSeats(kPlayers)) {
        int slot = handSlot(seat, 0);
        for (const Card card : picture.deal->cardsOf(seat)) {
            // The slot moves on even past a card that is not drawn, so during the dealing each
            // card keeps to its own slot. Later the slots go by the order in the hand, whichever
            // cards are left.
            if (dealt.at(slot)) putHeld(picture, card, picture.places.CardsPoint(slot), picture.hands[seat], cards);
            ++slot;
        }
    }
}

void drawTalon(const TablePicture& picture, const Dealt& dealt, CardLayer& cards) {
    for (int index = 0; index < kTalonSize; ++index) {
        const int slot = talonSlot(index);
        if (!dealt.at(slot)) continue;
        const QPointF place = picture.talonSpread ? spreadTalonPos(index) : picture.places.CardsPoint(slot);
        // The picked card looks selected whichever way the talon faces. Without a pick SelectT
        // equals no index.
        const Facing facing = picture.SelectT == index ? Facing::Selected : picture.talon;
        putHeld(picture, picture.deal->talon().at(index), place, facing, cards);
    }
}

void drawTrick(const TablePicture& picture, CardLayer& cards) {
    const Trick& trick = picture.deal->trick();
    // Goes round from the seat that led. One that has not played yet has no card here and is
    // passed over.
    for (const Seat seat : inTurnFrom(trick.KoiPuskaParvi)) {
        if (const auto card = trick.cardOf(seat))
            cards.put(*card, picture.places.CardsPoint(trickSlot(seat)), Facing::Up);
    }
}

void drawSeatLabels(const TablePicture& picture, Seat seat, const LanguageTable& lng, BorderTexts& labels) {
    const auto counted = [&](int count, const QString& key) {
        return QString::number(count) + ' ' + lng.GetLanguageText(key);
    };
    QString points;
    QString target;
    QString declaration;
    if (const auto& deal = picture.deal) {
        points = counted(picture.points[seat], "p.");
        if (picture.targetsShown) target = counted(limithand(deal->KoiZapochva())[seat], "Hands");
        if (picture.declarationShown && seat == deal->KoiZapochva())
            declaration = GameName(lng, code(deal->Naddavane()));
    }
    const QString number = QString::number(seat.number());
    // Empty texts are passed on as well, so that a label whose condition has ended does not keep
    // its old words. The key joins the kind and the seat, as in "hands2".
    labels.DrawBorderText(points, pointsPos(seat), "points" + number);
    labels.DrawBorderText(target, handspoint(seat), "hands" + number);
    labels.DrawBorderText(declaration, PosNaddavane(seat), "anons" + number);
}

/// The declarer once the cards are out, and then the taker of the last trick.
std::optional<Seat> seatPointedAt(const TablePicture& picture) {
    if (!picture.deal || picture.cardsOut < kDeckSize) return std::nullopt;
    // A complete trick on show already has its taker in strelka(). Otherwise the arrow stays on
    // the seat that leads the trick, and does not follow the turn from card to card.
    return picture.deal->strelka().value_or(picture.deal->trick().KoiPuskaParvi);
}

}  // namespace

void drawCards(const TablePicture& picture, CardLayer& cards) {
    // Has to come first, since the functions below use the deal without asking whether there is
    // one.
    if (!picture.deal) return;
    const Dealt dealt = dealtSlots(picture);
    drawDeck(picture, dealt, cards);
    drawHands(picture, dealt, cards);
    drawTalon(picture, dealt, cards);
    drawTrick(picture, cards);
}

void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view) {
    for (const Seat seat : allSeats(kPlayers)) drawSeatLabels(picture, seat, lng, view.labels());
    view.DrawStrelka(seatPointedAt(picture));
}

}  // namespace velmora::sergeant_major
