#include "games/belote/table/belote_rig.h"

#include <QFileInfo>

#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "support/ui/stage_user.h"

namespace velmora::belote {
namespace {

test::RigOptions drawingFrom(Random& random, test::RigOptions options) {
    options.random = &random;
    return options;
}

}  // namespace

BeloteRig::BeloteRig(test::RigOptions options) : rig(drawingFrom(random_, std::move(options))) {}

void BeloteRig::stackDeck(int starter) {
    random_.add(previousSeat(Seat(starter)).number());
    std::vector<int> pack = kDeal;
    std::ranges::sort(pack);
    for (std::size_t slot = 0; slot < pack.size(); ++slot) {
        const auto wanted = std::ranges::find(pack, kDeal[slot]);
        random_.add(static_cast<int>(wanted - pack.begin()) + 1);
        std::swap(pack[slot], *wanted);
    }
}

void BeloteRig::offline(int starter) {
    stackDeck(starter);
    game = &rig.offline<Belot4>();
}

void BeloteRig::host(const QStringList& others, int starter) {
    stackDeck(starter);
    game = &rig.host<Belot4>(others);
}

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

void BeloteRig::await(const std::function<bool()>& done) {
    if (!rig.advanceUntil(done, 2min)) throw std::runtime_error("waited in vain");
}

void BeloteRig::awaitPhase(Phase phase) {
    await([&] { return now().Faza == phase; });
}

void BeloteRig::awaitWindow(const QString& id) {
    await([&] { return rig.topWindow() == id; });
}

void BeloteRig::awaitOwnMove() {
    await([&] { return game->awaited() == Awaited::OwnMove; });
}

WindowBasic& BeloteRig::window() const {
    WindowBasic* top = rig.ui.windows.stack().activeElement();
    if (!top) throw std::logic_error("no window is open");
    return *top;
}

void BeloteRig::click(const QString& key) {
    QAbstractButton* button = test::findButton(window(), rig.language->GetLanguageText(key));
    if (!button) throw std::logic_error("no button for " + key.toStdString());
    button->click();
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

std::vector<int> BeloteRig::takeVoices() {
    std::vector<int> ids;
    for (const QString& file : std::exchange(rig.audio.played, {})) {
        if (const int id = QFileInfo(file).baseName().toInt()) ids.push_back(id);
    }
    return ids;
}

}  // namespace velmora::belote
