#include "games/belote/view/table_picture.h"

#include "games/belote/view/layout.h"
#include "games/belote/view/words.h"
#include "games/table/table_wire.h"

namespace velmora::belote {
namespace {

constexpr QPointF kLabelOffset{15, 2};
constexpr QPointF kPileStep{-1, -2};

/// Calls `visit` with every card in the hands, its seat and its slot.
template <class Visit>
void forEachHeldCard(const Deal& deal, Visit visit) {
    for (const Seat seat : allSeats(kPlayers)) {
        int place = 0;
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
    int height = showrcard(size) - size;
    for (const Card card : deck) cards.put(card, kDeckPoint + kPileStep * std::max(height++, 0), Facing::Down);
}

void drawHands(const TablePicture& picture, CardLayer& cards) {
    forEachHeldCard(*picture.deal, [&](Card card, Seat seat, int slot) {
        if (isDealt(picture.places, slot)) cards.put(card, picture.places.CardsPoint(slot), picture.hands[seat]);
    });
}

void drawTrick(const TablePicture& picture, CardLayer& cards) {
    const Trick& trick = picture.deal->trick();
    Seat seat = trick.KoiPuskaParvi;
    for (const Card card : trick.cards) {
        cards.put(card, picture.places.CardsPoint(trickSlot(seat)), Facing::Up);
        seat = nextSeat(seat);
    }
}

void drawSeatLabels(const TablePicture& picture, Seat seat, const LanguageTable& lng, BorderTexts& labels) {
    const Words words(lng);
    const QString number = QString::number(seat.number());

    const bool hasBid = picture.anons && picture.anons->seat == seat;
    labels.DrawBorderText(hasBid ? words.bid(picture.anons->bid) : "", PosNaddavane(seat) + kLabelOffset,
                          "anons" + number);

    const bool hasBelote =
        (picture.deal && picture.deal->beloteShown(seat)) || (seat == kOwnSeat && picture.ownBeloteCalled);
    labels.DrawBorderText(hasBelote ? lng.GetLanguageText("Belote") : "", PosBelot(seat) + kLabelOffset,
                          "belot" + number);

    std::array<QString, kAnnouncementSlots> announced;
    if (picture.deal) {
        for (const auto& label : picture.deal->labelsShown(seat)) announced.at(label.place) = words.label(label);
    }
    for (int place = 0; place < kAnnouncementSlots; ++place) {
        labels.DrawBorderText(announced.at(place), PosTerci(seat, place) + kLabelOffset,
                              "terci_" + number + '_' + QString::number(place));
    }
}

/// The taker of the trick on show; before the first, the seat that starts.
std::optional<Seat> seatPointedAt(const Deal& deal) {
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
    for (const Seat seat : allSeats(kPlayers)) drawSeatLabels(picture, seat, lng, view.labels());
    view.DrawStrelka(picture.deal ? seatPointedAt(*picture.deal) : std::nullopt);
}

}  // namespace velmora::belote
