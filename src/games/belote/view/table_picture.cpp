/*
 * Draws a TablePicture in two independent passes, one for the cards and one for the labels and the
 * arrow. A hand card goes either to the deck or to its seat, with isDealt deciding for both, so it
 * is drawn in exactly one of the two. Labels go out under a tag made from the seat's number, and
 * seats with nothing to show get an empty text under the same tag. Without a deal no cards are
 * put, but the score and the labels are still drawn.
 */
#include "games/belote/view/table_picture.h"

#include "games/belote/view/layout.h"
#include "games/belote/view/words.h"
#include "games/table/table_wire.h"

namespace velmora::belote {
namespace {

constexpr QPointF kLabelOffset{15, 2};
constexpr qreal kLabelGap = 2;
constexpr QPointF kPileStep{-1, -2};

/// Calls `visit` with every card in the hands, its seat and its slot.
template <class Visit>
void forEachHeldCard(const Deal& deal, Visit visit) {
    for (const Seat seat : allSeats(kPlayers)) {
        int place = 0;
        // Slots come from a card's position in its hand, counted from 1, so the order of cardsOf
        // decides where it lies.
        for (const Card card : deal.cardsOf(seat)) visit(card, seat, handSlot(seat, ++place));
    }
}

/// How many cards thick the deck looks.
int showrcard(int undealt) {
    if (undealt >= 15) return 3;
    return undealt >= 3 ? 2 : 1;
}

void drawDeck(const TablePicture& picture, CardLayer& cards) {
    std::vector<Card> deck;
    forEachHeldCard(*picture.deal, [&](Card card, Seat, int slot) {
        if (!isDealt(picture.places, slot)) deck.push_back(card);
    });
    const int size = static_cast<int>(deck.size());
    // Starts below zero so that just the last cards rise above the pile. With 32 cards it runs
    // from 3 - 32 = -29: the first 30 lie at the deck point, and the last two are raised by one
    // and two steps, which looks three thick.
    int height = showrcard(size) - size;
    for (const Card card : deck) cards.put(card, kDeckPoint + kPileStep * std::max(height++, 0), Facing::Down);
}

void drawHands(const TablePicture& picture, CardLayer& cards) {
    // The hands are sorted when a dealing is over, and then stay as they are until a card is played.
    const bool justSorted = !picture.places.Move() && picture.deal->trick().empty();
    forEachHeldCard(*picture.deal, [&](Card card, Seat seat, int slot) {
        if (!isDealt(picture.places, slot)) return;
        cards.put(card, picture.places.CardsPoint(slot), picture.hands[seat]);
        // Face-down cards take their sorted places at once, without being seen to change over.
        if (picture.hands[seat] == Facing::Down && justSorted) cards.skipGlide(card);
    });
}

void drawTrick(const TablePicture& picture, CardLayer& cards) {
    const Trick& trick = picture.deal->trick();
    // The trick stores no seats with its cards: they lie in the order of play, so the seat is
    // found by counting on from the one that led.
    Seat seat = trick.KoiPuskaParvi;
    for (const Card card : trick.cards) {
        cards.put(card, picture.places.CardsPoint(trickSlot(seat)), Facing::Up);
        seat = nextSeat(seat);
    }
}

void drawBid(const TablePicture& picture, Seat seat, const LanguageTable& lng, BorderTexts& labels) {
    // `anons` holds one bid at a time, so at most one seat shows a text.
    const bool hasBid = picture.anons && picture.anons->seat == seat;
    labels.DrawBorderText(hasBid ? Words(lng).bid(picture.anons->bid) : "", PosNaddavane(seat) + kLabelOffset,
                          "anons" + QString::number(seat.number()));
}

/// The belote and the two announcements stand in a row, in which a long word pushes the next one along.
void drawDeclarations(const TablePicture& picture, Seat seat, const LanguageTable& lng, BorderTexts& labels) {
    qreal taken = 0;
    const auto draw = [&](const QString& text, QPointF point, const QString& tag) {
        point += kLabelOffset;
        // For seat 1 the first announcement belongs at 389 + 15 = 404. If the belote's box ends at
        // 420, `taken` is 422 and the announcement moves there; if it ends at 390, the
        // announcement stays at 404.
        labels.DrawBorderText(text, {std::max(point.x(), taken), point.y()}, tag);
        taken = std::max(taken, labels.box(tag).right() + kLabelGap);
    };
    const QString number = QString::number(seat.number());

    const bool hasBelote =
        (picture.deal && picture.deal->beloteShown(seat)) || (seat == kOwnSeat && picture.ownBeloteCalled);
    draw(hasBelote ? lng.GetLanguageText("Belote") : "", PosBelot(seat), "belot" + number);

    std::array<QString, kAnnouncementSlots> announced;
    if (picture.deal) {
        for (const auto& label : picture.deal->labelsShown(seat)) announced.at(label.place) = Words(lng).label(label);
    }
    for (int place = 0; place < kAnnouncementSlots; ++place) {
        draw(announced.at(place), PosTerci(seat, place), "terci_" + number + '_' + QString::number(place));
    }
}

/// The taker of the trick on show; before the first, the seat that starts.
std::optional<Seat> seatPointedAt(const Deal& deal) {
    // A thrown-in deal has no first trick to wait for, so it goes by strelka even at hand 0.
    if (deal.hand() == 0 && !deal.auction().thrownIn()) return deal.KoiZapochva();
    return deal.strelka();
}

}  // namespace

void drawCards(const TablePicture& picture, CardLayer& cards) {
    if (!picture.deal) return;
    drawDeck(picture, cards);
    drawHands(picture, cards);
    drawTrick(picture, cards);
}

void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view) {
    const QString score = lng.GetLanguageText("Scoring") + ' ' + joinScores({picture.totals.us, picture.totals.them});
    view.labels().DrawBorderText(score, kScorePoint, "rezultat");
    for (const Seat seat : allSeats(kPlayers)) {
        drawBid(picture, seat, lng, view.labels());
        drawDeclarations(picture, seat, lng, view.labels());
    }
    view.DrawStrelka(picture.deal ? seatPointedAt(*picture.deal) : std::nullopt);
}

}  // namespace velmora::belote
