/*
 * Follows a deal as the user sees it: dealing, auction, play, the open hands, the result and the
 * score sheets. Most tests join a table as ann in seat 1, feed the other players' moves through
 * the rig and then compare labels, card places, cursors and the messages sent. Since kHands is
 * fixed, a test can name the card that each seat will play. Taking the sent messages empties the
 * list, so a later check sees just what came after.
 */
#include "games/bridge/player/bridge_player.h"
#include "games/bridge/table/bridge_rig.h"
#include "games/bridge/table/dealing_order.h"
#include "games/bridge/view/naddavane_bridge_window.h"
#include "games/bridge/view/result_bridge_rubber_window.h"
#include "games/bridge/view/result_duplicate_bridge_window.h"

namespace velmora::bridge {
namespace {

using namespace testing;

class BridgeDeal : public Test, public BridgeRig {
protected:
    // The card must be on the layer, as the result is dereferenced unchecked.
    const CardItem& item(Card card) const { return *game->cardLayer().shown(card); }
    const CardItem& item(std::string_view card) const { return item(parseCard(card).value()); }
    Cursor cursorOn(std::string_view card) { return rig.hover(visiblePoint(*game, parseCard(card).value())); }
};

QStringList rowOf(const DataGrid& grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) cells << grid.cell(row, column);
    return cells;
}

TEST(BridgeDealing, TheRoundsBeginWithOurDealerOrWithTheirDealersPartner) {
    CardPlaces places;
    places.gather(kDeckPoint);
    // Slots run thirteen to a seat, so 40 is the first card of seat 4. Dealer 2 is an opponent and
    // the round begins with his partner there, then passes seats 1, 2 and 3 to end on slot 39.
    for (const auto& [dealer, first, last] : {std::tuple(1, 1, 52), {2, 40, 39}, {3, 27, 26}, {4, 14, 13}}) {
        const std::vector<int> order = KartaZaRazdavane(Seat(dealer), places);
        ASSERT_THAT(order, SizeIs(52));
        EXPECT_EQ(std::pair(order.front(), order.back()), std::pair(first, last));
    }
}

// The next card takes off as one lands. Dealer 1 deals the 19th and the 20th card as the fifth of seats 3 and 4, and
// the 39th and the 40th as their tenth.
TEST_F(BridgeDeal, TheDeckThinsOnlyOnceTwentyAndThenFortyCardsHaveLeftIt) {
    offline(1);
    const auto landed = [&](Seat seat, int place) {
        const int slot = handSlot(seat, place);
        // Captures by value, because the returned check is called after the parameters are gone.
        return [this, seat, place, slot] { return item(deal().cardsOf(seat).at(place - 1)).place == CardsPos(slot); };
    };
    const auto layers = [&] {
        int shown = 0;
        // The deck is drawn as up to three layers, each shifted by (1, 2) from the one before. A
        // layer counts as shown while at least one undealt card lies exactly at its point.
        for (int layer = 0; layer < 3; ++layer) {
            const QPointF point = kDeckPoint - QPointF(1, 2) * layer;
            const auto atPoint = [&](Card card) { return item(card).place == point; };
            shown += std::ranges::any_of(allSeats(kPlayers),
                                         [&](Seat seat) { return std::ranges::any_of(deal().cardsOf(seat), atPoint); });
        }
        return shown;
    };
    // The clock only runs forward, so the rows must stay in the order in which the cards land.
    for (const auto& [seat, place, thickness] : {std::tuple(3, 5, 3), {4, 5, 2}, {3, 10, 2}, {4, 10, 1}}) {
        await(landed(Seat(seat), place));
        EXPECT_EQ(layers(), thickness) << "seat " << seat << " card " << place;
    }
}

TEST_F(BridgeDeal, TheWindowOffersTheLegalCallsAndOnlyTheOthersAreShownAndSpoken) {
    join("420");
    calls("4H");
    EXPECT_EQ(label("anons4"), "4 Hearts");
    EXPECT_THAT(takeVoices(), Contains(154));
    EXPECT_EQ(rig.shell.title, "A game of 4 Hearts taken by dee");
    EXPECT_EQ(game->decorations().tag(Seat(4)).text(), "dee*");
    EXPECT_EQ(game->decorations().tag(Seat(3)).text(), "cy");

    awaitWindow(NaddavaneBridgeWindow::kId);
    EXPECT_EQ(label("anons4"), "");
    const auto offered = [&](Call call) { return top<NaddavaneBridgeWindow>().control(call).isEnabled(); };
    // Over 4H a bid must be higher, such as 4S or 4NT. Double is open because the bid is an
    // opponent's, and redouble is not, as nobody has doubled yet.
    EXPECT_THAT(parseCalls("P X 4S 4NT 5C 7NT"), Each(Truly(offered)));
    EXPECT_THAT(parseCalls("XX 1C 3NT 4H"), Each(Not(Truly(offered))));

    calls("X");
    EXPECT_EQ(label("anons1"), "");
    EXPECT_THAT(takeVoices(), IsEmpty());
    EXPECT_EQ(rig.shell.title, "A game of 4 Hearts with Double taken by ann");

    // Too low a bid, and nonsense, are passes.
    rig.feed("$|d|1011|$|d|1089|");
    EXPECT_EQ(label("anons3"), "Pass");
    EXPECT_EQ(deal().auction().state().BrPas, 2);
    // The user's double is the one call that goes out; the two passes put in for the others are
    // not sent on.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "L", "$|m|1100"));
}

TEST_F(BridgeDeal, TheDeclarerPlaysBothHandsEachOnItsTurnAndNeverIntoAFullTrick) {
    join("100");
    calls("4S P P P");
    awaitPhase(Phase::OpeningLead);
    EXPECT_EQ(item("4C").facing(), Facing::Down);
    rig.takeSent();

    // A card that its seat does not hold is dropped.
    rig.feed("$|f|102|");
    // 102 is 2C, which ann holds and not bob, so it must not count as the opening lead. Dummy's
    // cards turn up only after the real one, 8H.
    cards("8H");
    EXPECT_EQ(item("7S").facing(), Facing::Up);
    EXPECT_EQ(item("7S").place, QPointF(210, 15));
    // Six spades are packed 19 apart, while the two hearts below have room for 25.
    EXPECT_EQ(item("2S").place, QPointF(210, 15 + 5 * 19));
    EXPECT_EQ(item("JH").place, QPointF(300, 15 + 25));

    // It is dummy's turn in a heart trick. QH can be played, QD fails to follow suit, AH belongs
    // to the declarer's other hand, whose turn is still to come, and 2H is an opponent's.
    EXPECT_EQ(cursorOn("QH"), Cursor::Hand);
    EXPECT_EQ(cursorOn("QD"), Cursor::NotAllowed);
    EXPECT_EQ(cursorOn("AH"), Cursor::Wait);
    EXPECT_EQ(cursorOn("2H"), Cursor::Arrow);
    pressCard("QD");
    pressCard("AH");
    cards("QH 2H AH");
    // The trick is full but not yet gathered, so this press must do nothing. The same card is
    // accepted once the next trick is open, and the list of sent cards below shows that no refused
    // press went out.
    pressCard("AS");
    EXPECT_TRUE(game->piles().area(1).isEmpty());

    cards("AS");
    EXPECT_EQ(game->piles().area(1), QRectF(604, 402, 57, 80));
    EXPECT_THAT(rig.takeSent(), ElementsAre("$l312", "$l314", "$l514"));
}

TEST_F(BridgeDeal, TheDummysOwnCardsTellHimNothing) {
    join("100");
    calls("P P 4S P P P");
    // Once seat 4 has led, the user's own hand is on turn, yet seat 3 plays it. The cursor must
    // therefore give no hint.
    playUntil([&] { return deal().trick().cardOf(Seat(4)).has_value(); });
    ASSERT_EQ(deal().contract().playerOf(kOwnSeat), Seat(3));
    for (const Card card : deal().cardsOf(kOwnSeat)) EXPECT_EQ(rig.hover(visiblePoint(*game, card)), Cursor::Arrow);
}

TEST_F(BridgeDeal, AutomaticReleasePlaysOnlyACardThatHasNoRival) {
    join("100");
    game->setAutomaticRelease(true);
    calls("4S P P P");
    // After the first club trick 3C is ann's last club, so it goes by itself and completes the
    // second trick.
    cards("AC 4C 7C 2C KC 5C 8C");
    await([&] { return deal().hand() == 2; });
    // A trick won by the opponents lies sideways, 80 by 57; one of ours stands upright, 57 by 80.
    EXPECT_EQ(game->piles().area(1), QRectF(604, 425, 80, 57));

    // Dummy has to follow with QD or JD. Two legal cards are a choice, even if they are worth the
    // same, so ten seconds pass without a move.
    cards("7D");
    rig.advance(10s);
    EXPECT_THAT(fieldsOf(rig.takeSent(), "$l"), ElementsAre("104", "102", "105", "103"));
}

TEST_F(BridgeDeal, TheTricksArePiledBesideTheUsersWholeHandWhenTheDealIsLaidOpen) {
    offline(1);
    playUntil([&] { return now().Faza == Phase::ShowingDeal; });
    // Measured against the hand as dealt, since that is what is laid out again, not the cards left
    // after play.
    const QRectF lastCard(item(deal().NachalniKarti()[kOwnSeat].back()).place, kCardSize);
    for (int trick = 1; trick <= kTricks; ++trick) {
        const QRectF pile = game->piles().area(trick);
        EXPECT_FALSE(pile.isEmpty()) << trick;
        EXPECT_FALSE(pile.intersects(lastCard)) << trick;
        EXPECT_LE(pile.right(), 768) << trick;
    }
}

TEST_F(BridgeDeal, ARubberEndsWithItsSheetItsWinnersAndOneRecord) {
    // The rows give us a finished game of 120, its line and a part score of 90, and them 50 above
    // the line. Hence 210 in all with 90 in the open game, and the 30 for 1S is enough to end the
    // rubber.
    join("110", 1, "$|r|1|120|0|44|$|r|1|0|0|-1|$|r|1|90|0|33|$|r|2|0|50|1101|");
    EXPECT_EQ(label("rezultat"), "Scoring 210(90) : 50(0)");
    calls("1S P P P");
    playUntil([&] { return now().Faza == Phase::ShowingDeal; });
    // A sheet that was opened from the menu is taken over.
    game->infoScoring();
    playDeal();
    EXPECT_THAT(rig.boxText().toStdString(), StartsWith("Contract:1 Spade said by ann/cy\n"));
    rig.answer();

    const auto& sheet = top<ResultBridgeRubberWindow>();
    const QString ours = QString::number(match().standing().us);
    EXPECT_THAT(rowOf(sheet.above(), 0), ElementsAre("", "50", "Bonus for defeating contract by 1 trick"));
    EXPECT_THAT(rowOf(sheet.below(), 3), ElementsAre("30", "0", "1 Spade Made"));
    EXPECT_EQ(sheet.below().cell(4, 0), "-----------");
    EXPECT_EQ(sheet.totalsLine(), ours + "      50     Final Result");
    rig.takeSent();

    window().killWindow();
    EXPECT_EQ(rig.boxText(), "Game won by ann and cy");
    rig.answer();
    // The sheet is now only looked at, also when the countdown runs out on it. It waits under the question.
    game->infoScoring();
    game->countdown().restart(0);
    rig.advance(2s);
    rig.ui.windows.getWindow(ResultBridgeRubberWindow::kId)->killWindow();
    rig.answer();

    EXPECT_THAT(rig.takeSent(), ElementsAre("$n1|" + ours + " : 50", "R", "X0 : 0"));
    const QString history = rig.profile.GetProfileString("Bridge Rubber");
    // What follows the first "> " is compared whole, so a second record would fail the check as
    // well.
    EXPECT_EQ(history.section("> ", 1), "ann and cy against bob and dee scoring : " + ours + " - 50w;");
    EXPECT_EQ(match(), Match{});
}

TEST_F(BridgeDeal, APassedOutBoardIsScoredAndListedBehindTheHostsRows) {
    join("221", 2, "$|r|1|0|3|-|");
    calls("P P P P");
    playDeal();
    EXPECT_EQ(label("anons4") + label("anons1"), "");
    EXPECT_EQ(item("AC").facing(), Facing::Up);
    // The balance is negative when they lead. Passing out our strong hands costs us IMPs, which
    // must leave them with more than the 3 the host reported.
    const QString lead = QString::number(-match().imp_result.impove());
    EXPECT_GT(lead.toInt(), 3);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$|m|1000", "X0 : " + lead));
    rig.answer();

    const DataGrid& boards = top<ResultDuplicateBridgeWindow>().grid();
    EXPECT_THAT(rowOf(boards, 0), ElementsAre("N/S", "0", "3", "-"));
    EXPECT_THAT(rowOf(boards, 1), ElementsAre("E/W", "0", lead, _));
    EXPECT_THAT(rowOf(boards, 2), ElementsAre("N/S  E/W", "", "", ""));
}

TEST(BridgeBoardList, ShowsTheFirstEightBoardsAlwaysAndLaterOnesOncePlayedUpToTheThirtieth) {
    // Board 9 has the first board's zone again, and board 30 the other side's.
    for (const auto& [played, listed, lastZone] : {std::tuple(0, 8, "None"), {9, 9, "N/S"}, {31, 30, "E/W"}}) {
        BridgeRig table;
        table.join("221", 2, QString("$|r|1|0|3|-|").repeated(played));
        table.game->infoScoring();
        const DataGrid& boards = table.top<ResultDuplicateBridgeWindow>().grid();
        EXPECT_EQ(boards.rowCount(), listed) << played;
        EXPECT_EQ(boards.cell(listed - 1, 0), lastZone) << played;
    }
}

TEST(BridgeVariants, OnlyRubberAndDuplicateArePlayedAndAnyOtherIsRefusedByItsNumber) {
    for (const int type : {0, 3, -1}) {
        BridgeRig table;
        try {
            table.offline(1, type);
            ADD_FAILURE() << "variant " << type << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(QString(error.what()), QString("Bridge has no variant %1").arg(type));
        }
    }
}

TEST_F(BridgeDeal, WithoutAVariantItIsARubber) {
    offline(1, std::nullopt);
    EXPECT_EQ(game->table().type, 1);
    calls("7NT");
    playDeal();
    closeResults();
    // Holds whether 7NT is made or not, as a slam bonus and a penalty are both written above the
    // line.
    EXPECT_THAT(match().rubber_result.UpResult, Not(IsEmpty()));
    EXPECT_EQ(deal().KoiZapochva(), Seat(2));
    EXPECT_EQ(rig.shell.advertisementChecks, 2);
}

}  // namespace
}  // namespace velmora::bridge
