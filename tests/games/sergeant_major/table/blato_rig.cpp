/*
 * Drives one client at a table as its user, its server and its remote players would. A table is
 * opened offline, as host, as guest or as watcher; then clicks and messages move it on while the
 * rig lets time pass. The first deal is fixed, either by scripting the random numbers that the
 * shuffle reads or by sending the cards as messages. The helpers throw when the awaited state or
 * window is not there.
 */
#include "games/sergeant_major/table/blato_rig.h"

#include "games/sergeant_major/view/layout.h"
#include "games/sergeant_major/view/naddavane_blato_window.h"
#include "support/ui/stage_user.h"

namespace velmora::sergeant_major {
namespace {

test::RigOptions drawingFrom(Random& random, test::RigOptions options) {
    options.random = &random;
    return options;
}

}  // namespace

std::vector<int> testDeal() {
    std::vector<int> codes(kDeckSize);
    // The cards leave the pack from the 2 of clubs up, starting with the user's seat whoever
    // declares. Card 3, for example, has code 105 and lands in slot 2, at index 1.
    for (int out = 0; out < kDeckSize; ++out)
        codes[KartaZaRazdavane(kOwnSeat, out) - 1] = (out / 13 + 1) * 100 + out % 13 + 2;
    return codes;
}

// The generator is declared before the rig, so it exists when the rig takes its address and is
// destroyed after it.
BlatoRig::BlatoRig(test::RigOptions options) : rig(drawingFrom(random_, std::move(options))) {}

// Writes the numbers a shuffle must draw to turn a sorted pack into testDeal(), after the one that
// picks the declarer. The first slot wants 102, already in place, so 1 is added; the second wants
// 105, the fourth card, so 4.
void BlatoRig::stackDeck(int declarer) {
    random_.add(declarer);
    const std::vector<int> codes = testDeal();
    std::vector<int> pack = codes;
    std::ranges::sort(pack);
    for (std::size_t slot = 0; slot < pack.size(); ++slot) {
        const auto wanted = std::ranges::find(pack, codes[slot]);
        random_.add(static_cast<int>(wanted - pack.begin()) + 1);
        // Repeats the shuffle's own swap. Without it the later positions would point at other
        // cards.
        std::swap(pack[slot], *wanted);
    }
}

void BlatoRig::offline(int declarer) {
    // Must come before the table is opened, as the numbers have to be ready for its first deal.
    stackDeck(declarer);
    game = &rig.offline<Blato>();
}

void BlatoRig::host(const QStringList& others, int declarer) {
    stackDeck(declarer);
    game = &rig.host<Blato>(others);
}

void BlatoRig::join(int declarer, const QString& matchSoFar) {
    game = &rig.join<Blato>();
    // Both players sit down first, then comes the score so far, and the cards last. A guest is
    // dealt by messages, so the generator is not stacked.
    rig.feed("$|a|bob|$|a|cy|" + matchSoFar + dealMessages(declarer));
}

void BlatoRig::watch(BlatoRig& host) {
    game = &rig.watch<Blato>("ann");
    rig.feed("$|v|" + host.watchState() + '|');
}

bool BlatoRig::holds(int seat, std::string_view card) const {
    return full_pack::holds(deal().cardsOf(Seat(seat)), parseCard(card).value());
}

QString BlatoRig::dealMessages(int declarer) {
    QString messages = QString("$|b|%1|").arg(declarer);
    for (const int code : testDeal()) messages += QString("$|c|%1|").arg(code);
    return messages;
}

QString BlatoRig::watchState() {
    // Empties the list first, so that an earlier state cannot be taken for the answer. The final
    // call cuts off the six characters of the prefix.
    rig.takeSent();
    rig.feed("$|u|1|");
    return rig.takeSent().filter("$|z|1|").value(0).mid(6);
}

void BlatoRig::await(const std::function<bool()>& done) {
    if (!rig.advanceUntil(done, 2min)) throw std::runtime_error("waited in vain");
}

void BlatoRig::awaitPhase(Phase phase) {
    await([&] { return now().Faza == phase; });
}

WindowBasic& BlatoRig::window() const {
    WindowBasic* top = rig.ui.windows.stack().activeElement();
    if (!top) throw std::logic_error("no window is open");
    return *top;
}

void BlatoRig::click(const QString& key) {
    // Buttons are found by their translated text.
    QAbstractButton* button = test::findButton(window(), rig.language->GetLanguageText(key));
    if (!button) throw std::logic_error("no button for " + key.toStdString());
    button->click();
}

void BlatoRig::declare(const QString& key) {
    await([&] { return rig.topWindow() == NaddavaneBlatoWindow::kId; });
    click(key);
}

void BlatoRig::pressCard(Card card) {
    const Hand& hand = deal().cardsOf(kOwnSeat);
    // The card must be in the hand, because its position there becomes the point to click.
    rig.click(handPoint(static_cast<int>(std::ranges::find(hand, card) - hand.begin())));
}

void BlatoRig::playUntil(const std::function<bool()>& done) {
    for (int step = 0; !done(); ++step) {
        if (step > 20'000) throw std::runtime_error("the play does not get there");
        // One side moves per step, and `done` is tested in between, so play stops at the first
        // state that fits. When nobody can move, time runs for up to 200 ms.
        if (!moveForUser() && !moveForOthers()) rig.advanceUntil(done, 200ms);
    }
}

void BlatoRig::playUntil(Phase phase) {
    playUntil([&] { return now().Faza == phase; });
}

bool BlatoRig::moveForUser() {
    // Boxes and windows come first, since the table behind them is reached only once they are
    // gone.
    if (!rig.boxText().isEmpty()) {
        rig.answer();
    } else if (!rig.topWindow().isEmpty()) {
        window().killWindow();
    } else if (now().Faza == Phase::OwnExchange) {
        rig.click(kStartButton.center());
    } else if (game->awaited() == Awaited::OwnMove) {
        pressCard(deal().legalCards().front());
    } else {
        return false;
    }
    return true;
}

bool BlatoRig::moveForOthers() {
    // Gives true only if something was sent, which tells playUntil whether to let time pass
    // instead.
    if (!now().deal) return false;
    const Seating& seats = game->seats();
    QString moves;
    if (now().Faza == Phase::Requests) {
        for (const Seat seat : seats.others()) {
            // The zeros end a seat's requests without a draw. A seat that has already closed them
            // is skipped.
            if (seats.remote(seat) && deal().isTaker(seat) && !deal().GCPL(seat))
                moves += QString("$|m|%1|0|0|0|").arg(seat.number());
        }
    } else if (now().Faza == Phase::AwaitingNext || now().Faza == Phase::Passed) {
        // Computer players and the user act by other means, so messages are made only for a remote
        // seat in turn.
        if (!seats.IsReadyPlayers()) moves = "$|h|$|i|";
    } else if (const Seat seat = deal().KoiENaRed(); !seats.remote(seat)) {
        return false;
    } else if (now().Faza == Phase::Declaring) {
        // The pair of dashes ends the exchange with no swap. Once it has been heard, it is not
        // sent again.
        moves = QString("$|d|%1|").arg(code(AutoObiava(game->match().Obiavi(seat)).value()));
    } else if (now().Faza == Phase::OthersExchange && !now().heard.talon_ready) {
        moves = "$|e|-|-|";
    } else if (game->awaited() == Awaited::OthersMove) {
        moves = QString("$|f|%1|").arg(cardCode(deal().legalCards().front(), deal().trumps()));
    }
    rig.feed(moves);
    return !moves.isEmpty();
}

}  // namespace velmora::sergeant_major
