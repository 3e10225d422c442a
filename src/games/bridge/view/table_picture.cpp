#include "games/bridge/view/table_picture.h"

#include "games/bridge/view/layout.h"
#include "games/bridge/view/words.h"

namespace velmora::bridge {
namespace {

constexpr QPointF kLabelOffset{15, 2};
constexpr QPointF kPileStep{-1, -2};
constexpr QPointF kScorePoint{30, 36};
constexpr QPointF kPhoneScorePoint{90, 36};

/// How many cards thick the deck looks, which thins as the 21st and then the 41st card leave it. The card in flight
/// is out of it.
int showrcard(int undealt) {
    const int out = kDeckSize - undealt;
    if (out <= 20) return 3;
    return out <= 40 ? 2 : 1;
}

Facing facingOf(const TablePicture& picture, Seat seat) {
    if (seat == exposedDummy(*picture.deal, picture.Faza)) return Facing::Up;
    // After the play, whoever may see one hand sees all four.
    if (seat == kOwnSeat || picture.Faza >= Phase::ShowingDeal) return picture.hands[kOwnSeat];
    return picture.Faza >= Phase::Auction ? picture.hands[seat] : Facing::Down;
}

/// The last deal lay open, so no card may be seen on its way from there to the deck.
void drawDealing(const TablePicture& picture, CardLayer& cards) {
    std::vector<LaidCard> deck;
    std::vector<LaidCard> dealt;
    for (const LaidCard& laid : layOutHands(*picture.deal, picture.Faza)) {
        (isDealt(picture.places, laid.slot) ? dealt : deck).push_back(laid);
    }

    const int size = static_cast<int>(deck.size());
    int height = showrcard(size) - size;
    for (const LaidCard& laid : deck) {
        cards.put(laid.card, kDeckPoint + kPileStep * std::max(height++, 0), Facing::Down);
        cards.skipGlide(laid.card);
    }
    for (const LaidCard& laid : dealt) {
        const QPointF point = picture.places.CardsPoint(laid.slot);
        cards.put(laid.card, point, facingOf(picture, laid.seat));
        if (point == kDeckPoint) cards.skipGlide(laid.card);
    }
}

void drawTrick(const TablePicture& picture, CardLayer& cards) {
    const Trick& trick = picture.deal->trick();
    for (int index = 0; index < std::ssize(trick.cards); ++index) {
        cards.put(trick.cards[index], picture.places.CardsPoint(trickSlot(trick.seatAt(index))), Facing::Up);
    }
}

void DrawResult(const TablePicture& picture, const LanguageTable& lng, BorderTexts& labels) {
    const QString caption = picture.phone ? QString() : lng.GetLanguageText("Scoring") + ' ';
    labels.DrawBorderText(caption + runningScore(picture.match), picture.phone ? kPhoneScorePoint : kScorePoint,
                          "rezultat");
}

/// Shows a seat's call, if it is the latest.
void DrawObiaviavane(const TablePicture& picture, Seat seat, const LanguageTable& lng, BorderTexts& labels) {
    const bool called = picture.anons && picture.anons->seat == seat;
    labels.DrawBorderText(called ? callText(lng, picture.anons->call) : QString(), PosNaddavane(seat) + kLabelOffset,
                          "anons" + QString::number(seat.number()));
}

/// The seat to call or to play, or the taker of the trick on show.
std::optional<Seat> strelka(const TablePicture& picture) {
    if (!picture.deal || picture.Faza == Phase::Dealing || picture.Faza >= Phase::ShowingDeal) return std::nullopt;
    return picture.deal->playStarted() ? picture.deal->KoiENaRed() : picture.deal->auction().KoiObiaviava();
}

}  // namespace

void drawCards(const TablePicture& picture, CardLayer& cards) {
    if (!picture.deal) return;
    if (picture.Faza < Phase::Auction) return drawDealing(picture, cards);

    for (const LaidCard& laid : layOutHands(*picture.deal, picture.Faza)) {
        const Facing facing = facingOf(picture, laid.seat);
        cards.put(laid.card, laid.point, facing);
        if (facing == Facing::Down && picture.Faza == Phase::Auction) cards.skipGlide(laid.card);
    }
    drawTrick(picture, cards);
}

void drawLabels(const TablePicture& picture, const LanguageTable& lng, TableView& view) {
    DrawResult(picture, lng, view.labels());
    for (const Seat seat : allSeats(kPlayers)) DrawObiaviavane(picture, seat, lng, view.labels());
    view.DrawStrelka(strelka(picture));
}

std::span<const Side> collectedTricks(const TablePicture& picture) {
    if (!picture.deal) return {};
    const std::span<const Side> takers = picture.deal->hand1();
    return takers.first(takers.size() - (picture.deal->trick().complete() ? 1 : 0));
}

}  // namespace velmora::bridge
