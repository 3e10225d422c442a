/*
 * Puts a client at the table in a known deal and plays it by pressing slots or feeding server
 * messages. The deck is stacked before a game that deals for itself is created, while a guest gets
 * the same cards as messages. The moves first wait for the right turn and only then look up the
 * card's place.
 */
#include "games/santase/table/santase_rig.h"

#include "games/santase/fixtures/positions.h"

namespace velmora::santase {

QPointF centreOf(int slot) {
    return QRectF(CardsPos(slot), kCardSize).center();
}

void SantaseRig::stackDeck(int starter) {
    // The number drawn names the seat that does not start: for starter 2 it is 1. It has to come
    // before the shuffle.
    draws.add(opponentOf(Seat(starter)).number());
    draws.addShuffle(deckCodes(sampleDeck()));
}

void SantaseRig::offline(int starter) {
    stackDeck(starter);
    game = &rig.offline<Santase>();
}

void SantaseRig::host(const QString& other, int starter) {
    stackDeck(starter);
    game = &rig.host<Santase>({other});
}

void SantaseRig::join(int starter, const QString& matchSoFar) {
    game = &rig.join<Santase>();
    rig.feed(matchSoFar + dealMessages(starter));
}

void SantaseRig::watch() {
    game = &rig.watch<Santase>("wes");
}

std::optional<Facing> SantaseRig::facing(std::string_view card) const {
    const CardItem* item = game->cardLayer().shown(parseCard(card).value());
    return item ? std::optional(item->facing()) : std::nullopt;
}

QString SantaseRig::dealMessages(int starter) {
    QString messages = QString("$|b|%1|").arg(starter);
    for (const int code : deckCodes(sampleDeck())) messages += QString("$|c|%1|").arg(code);
    return messages;
}

void SantaseRig::awaitOwnMove() {
    await([&] { return game->awaited() == Awaited::OwnMove; });
}

void SantaseRig::play(std::string_view card) {
    awaitOwnMove();
    // Places in the user's hand and slots 1 to 6 are the same numbers. The look-up has to follow
    // the wait, since a draw shifts the places.
    rig.click(centreOf(PuskCard(position().hands[kOwnSeat], parseCard(card).value())));
}

void SantaseRig::exchangeAndClose() {
    // The first press swaps the nine and the second closes, so the user must hold the nine and be
    // about to lead.
    for (int press = 0; press < 2; ++press) {
        awaitOwnMove();
        rig.click(centreOf(kFaceUpSlot));
    }
}

void SantaseRig::receive(std::string_view card) {
    await([&] { return game->awaited() == Awaited::OthersMove; });
    rig.feed(QString("$|f|%1|").arg(PuskCard(position().hands[kOtherSeat], parseCard(card).value())));
}

void SantaseRig::playUntil(const std::function<bool()>& done) {
    for (int step = 0; !done(); ++step) {
        // Ends a test whose condition can never come true instead of letting it hang.
        if (step > 20000) throw std::runtime_error("the play does not get there");
        if (game->awaited() == Awaited::OwnMove) {
            rig.press(centreOf(position().legalPlaces().front()));
        } else if (game->awaited() == Awaited::OthersMove && game->seats().remote(kOtherSeat)) {
            rig.feed(QString("$|f|%1|").arg(position().legalPlaces().front()));
        }
        // Asked again after the move, so that a moment reached by the press itself is not passed
        // by another frame.
        if (!done()) rig.advance(kFrame);
    }
}

void SantaseRig::takeFirstTrick() {
    play("AC");
    receive("TC");
    awaitOwnMove();
}

void SantaseRig::winDeal() {
    takeFirstTrick();
    play("KD");
    // 21 + 20 + 4 = 45 after this card; the 40 for the queen of hearts then make 85.
    receive("9D");
    play("QH");
    awaitWindow(ScoreSantaseWindow::kId);
}

}  // namespace velmora::santase
