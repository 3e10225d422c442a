/*
 * Drives one Bridge client from outside, by queued random draws, server messages, clicks and a
 * simulated clock. A table that deals for itself gets kHands through the stacked deck, while a
 * joined one gets them as messages. The moving methods wait for the right turn first, so a test
 * can list calls and cards without timing them.
 */
#include "games/bridge/table/bridge_rig.h"

#include "games/bridge/player/bridge_player.h"
#include "games/bridge/view/naddavane_bridge_window.h"

namespace velmora::bridge {

void BridgeRig::stackDeck(int dealer) {
    // The deal passes to the next seat, so the seat before the wanted dealer is drawn. Both draws
    // must be queued before the table is made, in this order.
    draws.add(previousSeat(Seat(dealer)).number());
    const auto codes = slotCodes(kHands);
    draws.addShuffle({codes.begin(), codes.end()});
}

void BridgeRig::offline(int dealer, std::optional<int> type) {
    stackDeck(dealer);
    game = &rig.offline<Bridge>(type);
}

void BridgeRig::host(const QStringList& others, int dealer, int type) {
    stackDeck(dealer);
    game = &rig.host<Bridge>(others, type);
}

void BridgeRig::join(const QString& start, int type, const QString& matchSoFar) {
    game = &rig.join<Bridge>("bob", type);
    rig.feed("$|a|bob|$|a|cy|$|a|dee|" + matchSoFar + dealMessages(start));
}

void BridgeRig::watch(int type) {
    game = &rig.watch<Bridge>("ann", type);
}

QString BridgeRig::dealMessages(const QString& start) {
    QString messages = "$|b|" + start + '|';
    for (const int code : slotCodes(kHands)) messages += QString("$|c|%1|").arg(code);
    return messages;
}

QStringList BridgeRig::fieldsOf(const QStringList& sent, const QString& head) {
    QStringList fields;
    for (const QString& message : sent) {
        if (message.startsWith(head)) fields << message.mid(head.size());
    }
    return fields;
}

void BridgeRig::awaitPhase(Phase phase) {
    await([&] { return now().Faza == phase; });
}

void BridgeRig::calls(std::string_view text) {
    for (const Call call : parseCalls(text)) {
        await([&] {
            return now().Faza == Phase::Auction && !game->seats().computerPlays(deal().auction().KoiObiaviava());
        });
        if (game->seats().remote(deal().auction().KoiObiaviava())) {
            // A player sends his call in his own numbering, where he is seat 1, whoever he is at
            // this table.
            rig.feed(QString("$|d|%1|").arg(AuctionEntry{kOwnSeat, call}.code()));
        } else {
            awaitWindow(NaddavaneBridgeWindow::kId);
            top<NaddavaneBridgeWindow>().control(call).click();
        }
    }
}

bool BridgeRig::personPlays() const {
    const bool cardDue = game->awaited() == Awaited::OwnMove || game->awaited() == Awaited::OthersMove;
    // The seat on turn may be the dummy, so what counts is whether the one who plays for it is a
    // computer.
    return cardDue && !game->seats().computerPlays(deal().contract().playerOf(deal().KoiENaRed()));
}

void BridgeRig::play(Card card) {
    if (game->seats().remote(deal().contract().playerOf(deal().KoiENaRed()))) {
        // The code depends on the trumps: with spades as trumps 7D is 207, but AS is 514.
        rig.feed(QString("$|f|%1|").arg(cardCode(card, deal().trumps())));
    } else {
        rig.click(visiblePoint(*game, card));
    }
}

void BridgeRig::cards(std::string_view text) {
    for (const Card card : parseCards(text)) {
        await([&] { return personPlays(); });
        play(card);
        await([&] { return !game->places().Move(); });
    }
}

void BridgeRig::pressCard(std::string_view card) {
    rig.click(visiblePoint(*game, parseCard(card).value()));
}

void BridgeRig::playUntil(const std::function<bool()>& done) {
    for (int step = 0; !done(); ++step) {
        // Ends a test that would otherwise loop for good when the awaited state never comes.
        if (step > 2000) throw std::runtime_error("the play does not get there");
        if (now().userCalls) {
            calls("P");
        } else if (personPlays()) {
            play(deal().legalCards().front());
        } else {
            rig.advanceUntil(done, 200ms);
        }
    }
}

void BridgeRig::playDeal() {
    playUntil([this] { return now().Faza == Phase::ShowingResult; });
}

void BridgeRig::closeResults() {
    rig.answer();
    window().killWindow();
}

QString BridgeRig::watchState() {
    // The 7 is the watcher's number, and the answer is picked out by it. Messages sent earlier are
    // taken and lost here.
    rig.feed("$|u|7|");
    return "$|v|" + fieldsOf(rig.takeSent(), "$|z|7|").at(0) + '|';
}

}  // namespace velmora::bridge
