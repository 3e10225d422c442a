/*
 * Drives a Belote client through a test, offline, as host, as guest or as watcher. Offline and
 * hosted tables get their deal from stacked random draws, a joined one from server messages. The
 * waiting and playing helpers then move the clock, the user's clicks and the other seats' messages
 * until the wanted point is reached.
 */
#include "games/belote/table/belote_rig.h"

#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"

namespace velmora::belote {
// The draw names the seat before the wanted starter. It must be queued ahead of the shuffle, and
// both before the table is created.
void BeloteRig::stackDeck(int starter) {
    draws.add(previousSeat(Seat(starter)).number());
    draws.addShuffle(kDeal);
}

void BeloteRig::offline(int starter) {
    stackDeck(starter);
    game = &rig.offline<Belot4>();
}

void BeloteRig::host(const QStringList& others, int starter) {
    stackDeck(starter);
    game = &rig.host<Belot4>(others);
}

// The three others take their seats first, and the match so far has to arrive before the deal.
void BeloteRig::join(int starter, const QString& matchSoFar) {
    game = &rig.join<Belot4>();
    rig.feed("$|a|bob|$|a|cy|$|a|dee|" + matchSoFar + dealMessages(starter));
}

void BeloteRig::watch() {
    game = &rig.watch<Belot4>("ann");
}

QString BeloteRig::dealMessages(int starter, const std::vector<int>& codes) {
    QString messages = QString("$|b|%1|").arg(starter);
    for (const int code : codes) messages += QString("$|c|%1|").arg(code);
    return messages;
}

void BeloteRig::awaitPhase(Phase phase) {
    await([&] { return now().Faza == phase; });
}

void BeloteRig::awaitOwnMove() {
    await([&] { return game->awaited() == Awaited::OwnMove; });
}

void BeloteRig::bid(const QString& key) {
    awaitWindow(NaddavaneBelotWindow::kId);
    click(key);
}

void BeloteRig::pressCard(int place) {
    rig.click(QRectF(CardsPos(place), kCardSize).center());
}

void BeloteRig::playInHearts() {
    bid("Heart");
    rig.feed("$|d|0|$|d|0|$|d|0|");
    awaitPhase(Phase::Play);
}

// Open windows are answered first, since a card waits behind them. Remote seats play through
// messages, while for computers the clock is advanced. The step limit turns a standstill into an
// exception.
void BeloteRig::playUntil(const std::function<bool()>& done) {
    for (int step = 0; !done(); ++step) {
        if (step > 2000) throw std::runtime_error("the play does not get there");
        if (rig.topWindow() == NaddavaneBelotWindow::kId) {
            click("Pass");
        } else if (rig.topWindow() == AnnouncementBelotWindow::kId) {
            click("Cancel");
        } else if (game->awaited() == Awaited::OwnMove) {
            pressCard(deal().legalPlaces().front());
        } else if (game->awaited() == Awaited::OthersMove && game->seats().remote(deal().KoiENaRed())) {
            rig.feed(QString("$|f|%1|").arg(deal().legalPlaces().front()));
        } else {
            rig.advanceUntil(done, 200ms);
        }
    }
}

void BeloteRig::playDeal() {
    playUntil([this] { return now().m_rez.has_value(); });
}

}  // namespace velmora::belote
