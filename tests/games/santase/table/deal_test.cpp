/*
 * Drives one client at the table with clicks, hovers and passing time, and checks what its user
 * sees and hears: cards, labels, cursors, voices and windows. Apart from one test that lets the
 * seed deal, they start from the stacked sample deck through `offline` or `join`. From there
 * `play`, `receive` and `await` lead to the moment in question, and the position behind the table
 * is compared with what is shown.
 */
#include "games/cards/details_santase_window.h"
#include "games/santase/table/santase_rig.h"
#include "support/ui/stage_user.h"

namespace velmora::santase {
namespace {

using namespace testing;

struct SantaseTable : Test, SantaseRig {
    bool detailsEnabled() { return test::findButton(window(), "Details")->isEnabled(); }
};

TEST_F(SantaseTable, DealsInThreesFromTheStarterAndThenTurnsUpTheTrumps) {
    offline(2);
    std::vector<int> slots;
    await([&] {
        // The predicate runs again and again while waiting, so a slot is noted only when it
        // changes. Slots 1 to 6 are the user's and 7 to 12 the other seat's, which starts here and
        // so gets the first three cards.
        if (slots.empty() || slots.back() != game->places().Mcard()) slots.push_back(game->places().Mcard());
        EXPECT_EQ(facing("AH"), faceUpIf(slots.size() == 12));
        return position().Faza == Phase::TalonOpen;
    });
    EXPECT_THAT(slots, ElementsAre(7, 8, 9, 1, 2, 3, 10, 11, 12, 4, 5, 6));
    EXPECT_EQ(rig.shell.advertisementChecks, 1);
    EXPECT_THAT(rig.shell.title.toStdString(), EndsWith(" Schnapsen (66) "));

    EXPECT_EQ(facing("AS"), Facing::Down);
    game->setOpenCards(true);
    EXPECT_EQ(facing("AS"), Facing::Up);
    // Open cards uncover the other hand, but not the next card of the talon.
    EXPECT_EQ(facing("JC"), Facing::Down);
}

TEST_F(SantaseTable, TheFaceUpCardHintsAtTheExchangeAndThenAtClosing) {
    const QPointF trump = centreOf(kFaceUpSlot);
    offline(1);
    awaitOwnMove();
    // No trick has been taken yet, so the press must leave the ace where it is.
    rig.click(trump);
    EXPECT_EQ(rig.hover(trump), Cursor::NotAllowed);
    EXPECT_EQ(position().faceUp, parseCard("AH"));

    play("AC");
    awaitOwnMove();
    EXPECT_EQ(rig.hover(trump), Cursor::Hand);
    rig.hover(trump + QPointF(1, 1));
    EXPECT_EQ(label("tooltext"), "Change");
    // Two moves over the card bring the hint's voice just once.
    EXPECT_THAT(takeVoices(), ElementsAre(19));
    rig.click(trump);
    EXPECT_EQ(label("tooltext"), "");
    EXPECT_EQ(position().faceUp, parseCard("9H"));

    // With the nine exchanged, the same card now offers closing instead.
    rig.hover(trump);
    EXPECT_EQ(label("tooltext"), "Close");
    EXPECT_THAT(takeVoices(), ElementsAre(20));
    rig.hover({});
    EXPECT_EQ(label("tooltext"), "");
    rig.click(trump);
    EXPECT_EQ(position().close, kOwnSeat);
    EXPECT_EQ(facing("9H"), Facing::Down);
    EXPECT_EQ(rig.hover(trump), Cursor::Arrow);
}

TEST(SantaseDraws, NothingIsPlayedOrExchangedWhileCardsAreDrawn) {
    for (const int slot : {kFaceUpSlot, 1}) {
        SantaseRig table;
        table.offline(1);
        table.play("AC");
        // The trick is cleared from the position before the drawn cards have landed. The user has
        // won it and holds the nine, so only the running draws can stop a press on the face-up
        // card.
        table.await([&] { return table.position().trick.empty(); });
        const Position before = table.position();
        table.rig.press(centreOf(slot));
        table.awaitOwnMove();
        EXPECT_EQ(table.position(), before) << slot;
    }
}

TEST_F(SantaseTable, AHiddenHandIsNotSeenBeingSorted) {
    offline(1);
    play("AC");
    await([&] { return position().trick.empty() && now().flights.empty(); });

    std::vector<qreal> backs;
    for (const Card card : position().hands[kOtherSeat]) backs.push_back(game->cardLayer().shown(card)->x());
    // The hand is kept sorted and its backs lie from right to left. Their x values must already
    // fall when the last flight ends, or a later shuffle would give away where the drawn card
    // belongs.
    EXPECT_TRUE(std::ranges::is_sorted(backs, std::greater{})) << PrintToString(backs);
}

TEST_F(SantaseTable, AMarriageIsSpokenAndShownUntilItsTrickIsComplete) {
    offline(1);
    play("AC");
    play("KD");
    EXPECT_EQ(label("20401"), "20");
    // 11 for the ace and 20 for the marriage; the king itself counts only once its trick is
    // decided. The match score stands in the brackets.
    EXPECT_EQ(label("p1"), "31 p. ( 0 )");
    EXPECT_THAT(takeVoices(), ElementsAre(21));
    EXPECT_EQ(rig.hover(centreOf(1)), Cursor::Wait);
    await([&] { return position().strelka.has_value(); });
    EXPECT_EQ(label("20401"), "");
}

TEST_F(SantaseTable, TheComputerExchangesOnOneTickAndLeadsOnTheNext) {
    game = &rig.host<Santase>({""});
    // Whatever the seed deals, the nine comes its way sooner or later.
    for (;;) {
        // Stops either at a score window, which has to be cleared to go on to another deal, or
        // when the computer could exchange.
        playUntil([&] { return now().open_rez_dlg || position().mayExchange(kOtherSeat); });
        if (!now().open_rez_dlg) break;
        while (!rig.topWindow().isEmpty()) rig.boxText().isEmpty() ? click("Ok") : rig.answer();
    }
    await([&] { return position().faceUp == position().trumpNine(); });
    // The exchange and the lead are two separate steps: nothing is led after 0.9 s, but a card
    // lies there after 1.1 s.
    rig.advance(900ms);
    EXPECT_THAT(position().trick, IsEmpty());
    rig.advance(200ms);
    EXPECT_THAT(position().trick, SizeIs(1));
    // `playUntil` presses only cards for the user, so an "$a" could come only from the computer's
    // exchange.
    EXPECT_THAT(rig.takeSent(), Not(Contains("$a")));
}

TEST_F(SantaseTable, OnceTheTalonIsClosedOnlyLegalCardsAnswerAndAForcedOneMayPlayItself) {
    join(2);
    game->setAutomaticRelease(true);
    receive("9C");
    // The talon is still open and every card may answer, so nothing plays itself however long the
    // user waits.
    rig.advance(3s);
    EXPECT_EQ(game->awaited(), Awaited::OwnMove);
    play("QD");

    rig.feed("$|d|");
    await([&] { return position().close.has_value(); });
    receive("TC");
    awaitOwnMove();
    // The ace is the user's only club and has to follow the ten, so the second card neither reacts
    // nor moves. Within a second the ace goes by itself.
    EXPECT_EQ(rig.hover(centreOf(2)), Cursor::NotAllowed);
    rig.click(centreOf(2));
    EXPECT_EQ(position().Ppuska(kOwnSeat), std::nullopt);
    rig.advance(1s);
    EXPECT_EQ(position().Ppuska(kOwnSeat), parseCard("AC"));
}

TEST_F(SantaseTable, AScoreWindowFromTheMenuStaysAsItIsAndStillLeadsToTheNextDeal) {
    join(1);
    takeFirstTrick();
    game->infoScoring();
    EXPECT_FALSE(detailsEnabled());
    click("Ok");
    play("KD");
    receive("9D");
    play("QH");
    // The deal is already decided with 21 + 20 + 4 + 40 = 85, but its end has not been shown. The
    // second call must not stack another window: a single "Ok" below leaves none.
    game->infoScoring();
    game->infoScoring();
    EXPECT_THAT(rig.takeSent(), Not(Contains("R")));

    await([&] { return now().endgame; });
    EXPECT_EQ(facing("QH"), std::nullopt);
    // The window keeps the match score it was opened with, 0 : 0, although the deal brings 3
    // points, as the message sent on closing tells.
    EXPECT_THAT(test::labelsOf(window()), IsSupersetOf({"ann", "bob", "85", "0", "0", "0", "Total"}));
    click("Details");
    EXPECT_EQ(rig.topWindow(), DetailsSantaseWindow::kId);
    click("OK");
    click("Ok");
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_THAT(rig.takeSent(), ElementsAre("X3 : 0", "R"));
}

TEST_F(SantaseTable, AMatchIsRecordedAndAnotherMayBeDeclined) {
    offline(1);
    while (rig.boxText().isEmpty()) {
        playUntil([&] { return now().open_rez_dlg; });
        click("Ok");
    }
    const auto [own, other] = game->score().m_orez.values;
    EXPECT_EQ(rig.boxText(), own > other ? "Game won by Player1" : "Game won by Computer2");
    // `arg` fills the lowest markers first, so %3 is still free for the letter of a win or a loss
    // added below.
    const QString record = QString("> Player1 against Computer2 scoring : %1 - %2%3;").arg(own).arg(other);
    EXPECT_THAT(rig.profile.GetProfileString("Santase").toStdString(),
                EndsWith(record.arg(own > other ? 'w' : 'l').toStdString()));

    rig.answer();
    rig.answer(Answer::No);
    EXPECT_EQ(rig.shell.ended, "OnNewGame");
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

}  // namespace
}  // namespace velmora::santase
