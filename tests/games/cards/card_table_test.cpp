/*
 * Tests the shared card table through a tiny game that has two cards and a score table. A TableRig
 * loads it as an offline, hosted, joined or watched game, feeds it messages, moves time on and
 * collects what was sent, played or shown. The tests cover flights, painting, facings, voices,
 * queued moves and closing. The rest deal with match rows for watchers, the score and details
 * windows, and the wording of bids.
 */
#include "games/cards/card_table.h"

#include <QApplication>
#include <QScreen>

#include <gmock/gmock.h>

#include "games/cards/bid_words.h"
#include "games/cards/common_score_window.h"
#include "games/cards/details_santase_window.h"
#include "support/printers.h"
#include "support/table/table_rig.h"
#include "support/ui/stage_user.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Card kOwnCard{Suit::Spades, Rank::Ace};
constexpr Card kOthersCard{Suit::Hearts, Rank::Ten};
constexpr QPointF kDeck{0, 100};

/// Two cards on a deck, and a match table.
template <int Seats>
class TinyCards : public CardTable {
public:
    explicit TinyCards(const ModuleServices& services)
        : CardTable(services, {.id = "Belot4", .seats = std::vector<SeatLayout>(Seats)}) {
        // The slot is queued and not moved at once, which is how a test can leave moves waiting.
        messages().on('f', protocol::numberField(1, 1, 8), [this](int slot) { queueCard(slot); });
    }

    using CardTable::BeginMove;
    using CardTable::dialogs;
    using CardTable::dropLeftovers;
    using CardTable::message;
    using CardTable::speak;
    using CardTable::wire;

    void infoScoring() override { CommonScoreWindow::show(dialogs(), seats(), match); }

    // Three seats score one by one, while four seats play in pairs and need only two columns.
    MatchTable match{Seats == 3 ? 3 : 2};
    bool ownCardPlayed = false;

private:
    void registerVoices() override { addVoices(2, 3); }
    void startTable() override { places().gather(kDeck); }
    void sendDeal() override {}
    void onTimer1() override { MoveCard(); }
    // Describes the whole layer afresh from the state. A played card is simply not put, and that
    // is what takes it off the screen.
    void DrawCards(CardLayer& cards) override {
        cards.put(kOthersCard, places().CardsPoint(2), handFacing(Seat(2)));
        if (!ownCardPlayed) cards.put(kOwnCard, places().CardsPoint(1), handFacing(kOwnSeat));
    }
    void OnLButtonDown(QPointF) override { ownCardPlayed = true; }
    Cursor cursorAt(QPointF) const override { return Cursor::Arrow; }
    Awaited awaited() const override { return Awaited::Nothing; }
    DealStage stage() const override { return DealStage::InPlay; }
    void SendResult(Seat seat) override { match.sendTo(seat, wire()); }
    void writeWatchState(StateWriter& state) const override { match.write(state); }
    // The rows are read into a local first and handed over only if the reader is still ok, so a
    // bad state leaves the match as it was.
    bool readWatchState(StateReader& state) override {
        auto rows = match.readRows(state);
        if (state.ok()) match.setRows(std::move(rows));
        return state.ok();
    }
};

using Four = TinyCards<4>;
using Three = TinyCards<3>;

TEST(CardFlight, EndsExactlyOnItsTargetWhateverTheStep) {
    // The expected ticks fit a flight that lands once at most one step is left on its longer axis.
    // With step 150, a distance of 300 has 150 left after one tick and lands, but 301 has 151 left
    // and needs a second. No distance, or a step of 0, lands on the first tick.
    struct Case {
        QPointF to;
        int step;
        int ticks;
    };
    for (const Case& flight : {Case{{300, 0}, 150, 1}, Case{{301, 0}, 150, 2}, Case{{0, 0}, 150, 1},
                               Case{{-70, -500}, 50, 9}, Case{{400, 400}, 0, 1}}) {
        CardPlaces places;
        places.BeginMove({}, flight.to, 5);
        // Starts at 1 because the call that reports the landing ends the loop without being
        // counted. The limit of 100 stops a flight that never lands.
        int ticks = 1;
        while (!places.MoveCard(flight.step) && ticks < 100) ++ticks;
        EXPECT_EQ(ticks, flight.ticks);
        EXPECT_EQ(places.CardsPoint(5), flight.to);
        EXPECT_FALSE(places.Move());
    }
}

TEST(CardTable, ACardLandsInTheStateAtOnceAndGlidesAfterItOnScreen) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    const QPointF target{300, 100};
    game.BeginMove(kDeck, target, 1);
    rig.advance(3 * kFrame);
    const CardItem& card = *game.cardLayer().shown(kOwnCard);
    // The item's place is already the target while its drawn position is still on the way. Rules
    // and clicks can therefore rely on the place without waiting for the glide.
    EXPECT_EQ(card.place, target);
    EXPECT_THAT(card.x(), testing::AllOf(testing::Gt(0), testing::Lt(250)));

    rig.advance(250ms);
    EXPECT_EQ(card.pos(), target);
    EXPECT_EQ(rig.audio.played.filter("Sound/0.mp3").size(), 1);

    // The click marks the own card as played, so the next drawing leaves it out. The item itself
    // still exists, hidden, which keeps the reference valid.
    rig.click({});
    EXPECT_FALSE(card.isVisible());
}

// Only what changes is repainted, and a gliding card with its shadow must leave what a whole repaint would, on a
// phone's stage fitted to windows of other sizes too.
TEST(CardTable, AGlidingCardLeavesTheScreenAsAWholeRepaintWould) {
    for (const QSize window : {QSize(1024, 700), QSize(1311, 917), QSize(613, 431)}) {
        TableRig rig({.build = {.platform = Platform::Android}});
        auto& game = rig.offline<Four>();
        StageView view(rig.ui.stage);
        view.resize(window);
        const StageUser user(view);
        const auto onScreen = [&] {
            // Handling the first batch of events can post new ones, such as paint requests, so a
            // second pass is needed before the screen is grabbed.
            QApplication::sendPostedEvents();
            QApplication::sendPostedEvents();
            return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage before = onScreen();
        // The target lies between whole pixels, so rounding errors in the repainted area would
        // show.
        game.BeginMove(kDeck, {301.7, 93.3}, 1);
        for (int frame = 0; frame < 12; ++frame) {
            rig.advance(kFrame);
            // Paints after every frame. Without this the updates of all twelve frames would be
            // merged and could hide a trail left by a single one.
            onScreen();
        }
        const QImage shown = onScreen();
        // Makes sure that something has moved, as an unchanged picture would match its repaint
        // anyway.
        ASSERT_NE(shown, before);
        // Asks for a full repaint, whose result must equal what the partial ones had built up.
        view.viewport()->update();
        EXPECT_EQ(shown, onScreen()) << "in a window of " << window.width() << " x " << window.height();
    }
}

TEST(CardTable, OneRuleDecidesWhichHandsShow) {
    // Gives the own card's facing first, then the other player's.
    const auto facings = [](const Four& game) {
        return std::pair(game.cardLayer().shown(kOwnCard)->facing(), game.cardLayer().shown(kOthersCard)->facing());
    };
    TableRig offline, online, watcher;
    auto& local = offline.offline<Four>();
    EXPECT_EQ(facings(local), std::pair(Facing::Up, Facing::Down));
    local.setOpenCards(true);
    EXPECT_EQ(facings(local), std::pair(Facing::Up, Facing::Up));

    auto& hosted = online.host<Four>({});
    // Open cards reveal the other hand only offline: the same setting at a hosted table changes
    // nothing.
    hosted.setOpenCards(true);
    EXPECT_EQ(facings(hosted), std::pair(Facing::Up, Facing::Down));

    watcher.shell.tournament = true;
    auto& watched = watcher.watch<Four>();
    // A state with no match rows. In a tournament the watcher sees neither hand, not even the one
    // at the own seat.
    watcher.feed("$|v|0?|");
    EXPECT_EQ(facings(watched), std::pair(Facing::Down, Facing::Down));
}

TEST(CardTable, ANewCardSetDressesTheSameCards) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    const auto catalogue = CardCatalogue::load(rig.world.assets).value();
    catalogue.store({1, 1, 0}, rig.profile);
    // Storing the choice does not touch the cards on the table. This call makes them take their
    // pictures from the new sets.
    game.cardSetChanged();
    EXPECT_EQ(game.cardLayer().shown(kOwnCard)->picture(), catalogue.faceSets()[1].picture(kOwnCard));
    EXPECT_EQ(game.cardLayer().shown(kOthersCard)->picture(), catalogue.backSets()[1].backs[0].picture);
}

TEST(CardTable, DoesNotStartWithoutCards) {
    World bare{.assets = Assets("/nowhere")};
    TableRig rig({.world = &bare});
    rig.load<Four>();
    EXPECT_EQ(rig.shell.ended, "gameLoadFailed");
}

TEST(CardTable, EachSeatSpeaksInItsOwnVoice) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    game.speak(kOwnSeat, 2);
    // Phrase 3 from seat 2 plays file 103, while the own seat's phrase 2 plays file 2.
    game.speak(Seat(2), 3);
    EXPECT_THAT(rig.audio.played,
                ElementsAre(assetRoot() + "/Sound/English/2.mp3", assetRoot() + "/Sound/English/103.mp3"));
}

TEST(CardTable, LeftoverMovesAreReportedAndAClosedTableStaysSilent) {
    TableRig rig;
    auto& game = rig.join<Four>();
    rig.feed("*|C|bob|$|f|3|$|f|7|");
    EXPECT_EQ(game.countdown().pause_player(), "");
    game.dropLeftovers();
    // The second call finds the queue empty and must not add another line. The one line logged
    // ends in 37, the two slots 3 and 7 side by side.
    game.dropLeftovers();
    EXPECT_THAT(rig.shell.serverLog, ElementsAre("Ostanalo saobshtenie Karti37"));

    rig.feed("$|t|");
    // Reporting ready at a closed table must send nothing.
    game.wire().reportReady();
    EXPECT_EQ(rig.shell.ended, "tableClosed");
    EXPECT_FALSE(rig.shell.chatBarShown);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST(CardTable, AWatcherIsToldThatHisTableHasClosedAndGoesBackToTheLobby) {
    TableRig rig;
    rig.watch<Four>();
    rig.feed("$|g|bob|");
    rig.answer();
    rig.feed("$|t|");
    EXPECT_EQ(rig.shell.ended, "tableClosed");
    EXPECT_EQ(rig.boxText(), "Connection to player lost");
    // Nobody answers the box here; the time alone takes the watcher back to the lobby.
    rig.advance(15s);
    EXPECT_EQ(rig.shell.ended, "GoToLobby");
}

TEST(MatchTable, AWatcherHearsOfEveryRowOnce) {
    TableRig rig;
    auto& game = rig.host<Three>({});
    game.match.addDeal({1, 2, -3});
    game.match.tellWatchers(game.seats(), game.wire());
    game.match.addDeal({4, -4, 0});
    // The watcher's request arrives behind a queued card and is not answered until that card has
    // been read.
    rig.feed("$|f|1|$|u|0|");
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    game.message.ReadMessage();
    rig.advance(1s);
    // The state sent to the newcomer holds only the first row, the one already told. The second
    // row follows here as a message of its own, so he gets neither twice.
    game.match.tellWatchers(game.seats(), game.wire());
    // Rows are turned to begin with the receiver: for seat 3, the row 1, 2, -3 goes out as -3, 1,
    // 2.
    game.match.sendTo(Seat(3), game.wire());
    game.match.clear();
    game.match.tellWatchers(game.seats(), game.wire());
    EXPECT_THAT(rig.takeSent(), ElementsAre("$|z|0|1?1?2?-3?", "$u1|4|-4|0", "$u3|-3|1|2", "$u3|0|4|-4", "$u1|0|0|0"));

    TableRig watcher;
    auto& watched = watcher.watch<Three>();
    // The leading 2 is the number of rows, each with three scores. The totals are 1 + 4 = 5, 2 - 4
    // = -2 and -3 + 0 = -3.
    watcher.feed("$|v|2?1?2?-3?4?-4?0?|");
    EXPECT_THAT(watched.match.totals(), ElementsAre(5, -2, -3));
}

TEST(CommonScoreWindow, OneOpenedFromTheMenuBecomesTheGamesAndReportsItsEndOnce) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    game.infoScoring();
    // A window opened from the menu is not one the game is waiting for, so there is nothing to
    // remove.
    EXPECT_FALSE(game.dialogs().removeAwaited(CommonScoreWindow::kId));

    int closed = 0;
    for (int deal = 0; deal < 31; ++deal) game.match.addDeal({1, 2});
    // Takes over the window that is already open and adds a callback. Opening it again from the
    // menu must neither stack a second window nor drop that callback.
    CommonScoreWindow::show(game.dialogs(), game.seats(), game.match, [&] { ++closed; });
    game.infoScoring();
    const auto* window = game.dialogs().find<CommonScoreWindow>(CommonScoreWindow::kId);
    EXPECT_EQ(rig.ui.windows.stack().elementsNumb(), 1);
    EXPECT_EQ(window->grid().horizontalHeaderItem(1)->text(), "Computer2 and Computer4");
    EXPECT_EQ(window->grid().rowCount(), 31);
    EXPECT_EQ(window->totalsLine(), "Scoring: 31 - 62");

    EXPECT_TRUE(game.dialogs().removeAwaited(CommonScoreWindow::kId));
    // A window opened after the awaited one has gone belongs to the menu again, so closing it must
    // leave the count at 1.
    game.infoScoring();
    rig.ui.windows.stack().activeElement()->killWindow();
    EXPECT_EQ(closed, 1);
}

TEST(CommonScoreWindow, ThreeSeatsKeepTheirColumnsEvenUnderOneName) {
    TableRig rig;
    // Columns must be told apart by seat, since a lookup by name would merge these two players.
    for (const char* key : {"Name[1]", "Name[2]"}) rig.profile.WriteProfileString(key, "Twin");
    auto& game = rig.offline<Three>();
    game.match.addDeal({5, -3, -2});
    game.infoScoring();
    const DataGrid& grid = game.dialogs().find<CommonScoreWindow>(CommonScoreWindow::kId)->grid();
    EXPECT_THAT((QStringList{grid.cell(0, 0), grid.cell(0, 1), grid.cell(0, 2), grid.cell(0, 3)}),
                ElementsAre("1", "5", "-3", "-2"));
}

TEST(DetailsWindow, TricksStandInTheRowOfTheirTaker) {
    // Cards in a trick stand 15 apart and the next trick starts 45 after the last card: 10 + 3 *
    // 15 = 55, then 55 + 45 = 100. The height depends on who took the trick.
    const auto four = detailsPlaces({parseCards("7C 8C 9C TC 7D 8D 9D TD"), {Seat(3), Seat(2)}}, 4);
    EXPECT_EQ(four[3], QPoint(55, 96));
    EXPECT_EQ(four[4], QPoint(100, 261));
    // With two players a trick has two cards, so 9D begins an unfinished one. It has no taker of
    // its own yet and stands in the row of the last taker.
    EXPECT_THAT(detailsPlaces({parseCards("9C TC 9D"), {Seat(2)}}, 2),
                ElementsAre(QPoint(10, 266), QPoint(25, 266), QPoint(70, 266)));
}

TEST(BidWords, NameBidsAndContracts) {
    const TableRig english, turkish({.language = "Turkish"});
    const LanguageTable& lng = *english.language;
    EXPECT_EQ(GameName(lng, 0), "Pass");
    // The tens digit stands for the suit and the units for the level, so 41 is one spade and 57 is
    // seven no trumps. Codes with level 0, 8 or 9, or with suit 6, have no name.
    EXPECT_EQ(GameName(lng, 41), "1 " + lng.GetLanguageText("Spade"));
    EXPECT_EQ(GameName(lng, 57), "7 " + lng.GetLanguageText("No Trumps"));
    for (const int code : {-1, 9, 10, 18, 58, 61}) EXPECT_EQ(GameName(lng, code), "");

    EXPECT_EQ(contractTitle(lng, "C", "", "Ann"), "A game of C taken by Ann");
    EXPECT_EQ(contractTitle(lng, "C", "D", "Ann"), "A game of C with D taken by Ann");
    // The Turkish title turns the order round: the player comes first, then the verb, the double
    // and the contract.
    EXPECT_EQ(contractTitle(*turkish.language, "C", "D", "Ann"),
              "Ann " + turkish.language->GetLanguageText("declared by") + " D C");
}

}  // namespace
}  // namespace velmora::test
