/*
 * Plays whole phases at a table through its windows, clicks and messages, and checks what the user
 * sees and what is sent. Each test opens the fixed deal of the rig in the role it needs, moves to
 * the phase in question and then acts by hand. Declarers, earlier results and contracts are chosen
 * so that the cards that change hands are known beforehand. Timed steps depend on the rig's clock,
 * which the tests advance themselves.
 */
#include "games/cards/common_score_window.h"
#include "games/sergeant_major/table/blato_rig.h"
#include "games/sergeant_major/view/blato_get_cards_window.h"
#include "games/sergeant_major/view/layout.h"
#include "games/sergeant_major/view/naddavane_blato_window.h"
#include "support/ui/stage_user.h"

namespace velmora::sergeant_major {
namespace {

using namespace testing;

class SergeantMajorDeal : public Test, public BlatoRig {};

Card card(std::string_view text) {
    return parseCard(text).value();
}

TEST_F(SergeantMajorDeal, TheTargetsShowAndThenTheDeclaration) {
    offline(2);
    awaitPhase(Phase::TargetsShown);
    EXPECT_THAT((std::array{label("hands1"), label("hands2"), label("hands3")}),
                ElementsAre("5 Hands", "8 Hands", "3 Hands"));
    EXPECT_EQ(label("points2"), "-8 p.");

    BlatoRig client;
    client.join(3);
    // As a guest the table takes the contract from a message, so it is known here: 3 stands for
    // hearts.
    client.rig.feed("$|d|3|");
    client.awaitPhase(Phase::Declared);
    EXPECT_EQ(client.label("hands3"), "");
    EXPECT_EQ(client.label("anons3"), "Heart");
    EXPECT_EQ(client.rig.shell.title, "Sergeant Major (3-5-8) : A game of Heart taken by cy");
    EXPECT_TRUE(client.rig.audio.played.last().contains("English/5."));
    client.playUntil(Phase::Play);
    EXPECT_EQ(client.label("anons3"), "");
}

TEST_F(SergeantMajorDeal, APassDealsAgainAndIsNotOfferedTwice) {
    offline(1);
    EXPECT_EQ(rig.shell.advertisementChecks, 1);
    declare("Pass");
    EXPECT_EQ(now().Faza, Phase::Dealing);
    EXPECT_EQ(rig.shell.advertisementChecks, 2);
    // Only the first pack is stacked, so the new deal differs. The count of deals stays at 1, as a
    // pass does not use one up.
    EXPECT_NE(now().codes, testDeal());
    EXPECT_EQ(game->match().brgame(), 1);

    awaitPhase(Phase::Declaring);
    EXPECT_FALSE(test::findButton(window(), "Pass")->isEnabled());
    // With neither Escape nor a close button, the user has to choose a declaration.
    EXPECT_TRUE(window().noEsc());
    EXPECT_EQ(test::findButton(window(), "X"), nullptr);
}

TEST_F(SergeantMajorDeal, TheExchangeIsByPressesAndOnlyItsNetSwapsAreSent) {
    join(1);
    declare("Spade");
    awaitPhase(Phase::OwnExchange);
    EXPECT_EQ(game->countdown().online_timer(), 60);
    rig.takeSent();

    pressCard(card("2C"));
    rig.click(talonPoint(0));
    // A hand card pressed first does nothing. The talon card is selected, and pressing it again
    // lets it go, so the second press on the 2 of clubs swaps nothing either.
    EXPECT_EQ(facing(card("JS")), Facing::Selected);
    rig.click(talonPoint(0));
    pressCard(card("2C"));
    EXPECT_TRUE(holds(1, "2C"));

    // The jack comes in, and goes back for the ace.
    rig.click(talonPoint(0));
    pressCard(card("2C"));
    rig.click(talonPoint(3));
    pressCard(card("JS"));

    rig.hover(kStartButton.center());
    EXPECT_EQ(game->start_button().picture(), "files/RES/OVER.png");
    rig.press(kStartButton.center());
    EXPECT_EQ(game->start_button().picture(), "files/RES/DOWN.png");
    // Letting go away from the button cancels the press, and the exchange stays open.
    rig.release({10, 300});
    EXPECT_EQ(game->start_button().picture(), "files/RES/UP.png");
    EXPECT_THAT(rig.takeSent(), IsEmpty());

    rig.release(kStartButton.center());
    // Two swaps were made but one is sent: the 2 of clubs for the ace of trumps, 1014. The dashes
    // mark the end.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$g102|1014", "$g-|-"));
    EXPECT_EQ(game->start_button().picture(), "");
    EXPECT_EQ(deal().cardsOf(kOwnSeat).back(), card("AS"));
}

TEST_F(SergeantMajorDeal, OpenCardsShowsTheTalonUntilTheUsersExchangeClosesIt) {
    offline(1);
    game->setOpenCards(true);
    awaitPhase(Phase::Declaring);
    EXPECT_EQ(facing(card("AS")), Facing::Up);
    // The user swaps nothing on the way, so the ace of spades is still in the talon and the 3 of
    // clubs with seat 2.
    playUntil(Phase::Play);
    EXPECT_EQ(facing(card("AS")), Facing::Down);
    EXPECT_EQ(facing(card("3C")), Facing::Up);
}

TEST_F(SergeantMajorDeal, OnlyALegalCardAnswersAndTheLastIsHitOverItsWholeWidth) {
    join(3);
    playUntil(Phase::Play);
    // No card covers the sixteenth, so it also answers to the right of its usual point.
    const QPointF lastCardsEdge = handPoint(15) + QPointF(32, 0);
    EXPECT_EQ(rig.hover(lastCardsEdge), Cursor::Wait);

    rig.feed("$|f|1004|");
    await([&] { return game->awaited() == Awaited::OwnMove; });
    rig.takeSent();
    // Clubs are trumps and sorted last, at 11 to 15. Seat 3 led one, so card 10 is refused, while
    // four points further right the lowest club begins.
    EXPECT_EQ(rig.hover(handPoint(10) + QPointF(18, 0)), Cursor::NotAllowed);
    EXPECT_EQ(rig.hover(handPoint(10) + QPointF(22, 0)), Cursor::Hand);
    // An illegal card sends nothing; the list below holds just the ace that follows.
    rig.click(handPoint(0));
    rig.click(lastCardsEdge);
    EXPECT_THAT(rig.takeSent(), ElementsAre("$l1014", "L"));
}

TEST_F(SergeantMajorDeal, AutomaticReleasePlaysTheOnlyLegalCard) {
    offline(2);
    game->setAutomaticRelease(true);
    // The condition is tested before the rig moves for the user, so the forced card is still in
    // hand when the clock takes over.
    playUntil([&] { return game->awaited() == Awaited::OwnMove && deal().forcedCard(); });
    const Card forced = deal().forcedCard().value();
    rig.advance(1100ms);
    EXPECT_EQ(deal().trick().cardOf(kOwnSeat), forced);
}

TEST_F(SergeantMajorDeal, TheDrawWindowCompletesRowsAndAnswersHoweverItCloses) {
    // The result told gives the user 3 draws, one from bob and two from cy. Row 3 is therefore
    // closed, and spades are closed as trumps.
    join(2, "$|r|3|-1|-2|");
    rig.feed("$|d|4|");
    await([&] { return rig.topWindow() == BlatoGetCardsWindow::kId; });
    const auto& form = dynamic_cast<BlatoGetCardsWindow&>(window());
    const auto choose = [](const RadioButton& button) { const_cast<RadioButton&>(button).click(); };
    EXPECT_FALSE(form.button(0, Suit::Spades).isEnabled());
    EXPECT_FALSE(form.button(3, Suit::Clubs).isEnabled());

    choose(form.button(0, Suit::Clubs));
    choose(form.button(0, Suit::Hearts));
    // A second press on a chosen button does not clear it.
    choose(form.button(0, Suit::Hearts));
    choose(form.button(1, Seat(3)));
    EXPECT_FALSE(form.button(0, Suit::Clubs).isChecked());
    EXPECT_TRUE(form.button(0, Suit::Hearts).isChecked());
    // Row 0 was completed with bob, whose one draw is now used. Row 1 took clubs to go with cy,
    // who has one left.
    EXPECT_FALSE(form.button(2, Seat(2)).isEnabled());
    EXPECT_THAT(test::labelsOf(form), IsSupersetOf({"bob", "0", "cy", "-1"}));

    rig.takeSent();
    // Nobody presses a button: the window closes when its time is up and still sends its two
    // requests and the closing zeros.
    await([&] { return rig.topWindow().isEmpty(); });
    EXPECT_THAT(rig.takeSent(), ElementsAre("$i|0|0|1|3|1", "$i|0|0|3|2|1", "$i|0|0|0|0|0"));
    awaitPhase(Phase::Drawn);
    EXPECT_TRUE(holds(1, "KC") && holds(3, "2C") && holds(1, "KH") && holds(2, "3H"));
}

TEST_F(SergeantMajorDeal, AVictimIsToldBeforeTheCardsChangeHands) {
    join(2, "$|r|-3|0|3|");
    // All of it comes while the cards are still being dealt. Nobody may draw trumps.
    rig.feed("$|d|4|$|m|3|1|1|2|$|m|3|4|1|1|$|m|3|0|0|0|$|e|103|1014|$|e|-|-|$|f|1014|");
    awaitPhase(Phase::DrawAlert);
    EXPECT_EQ(rig.boxText(), "\ncy draw from you:2 Clubs  ");
    // The cards stay put until the alert is answered.
    EXPECT_TRUE(holds(1, "AC"));

    rig.answer();
    await([&] { return !deal().trick().empty(); });
    // The two highest clubs have gone, but the 8, the user's best spade, was not drawn, as spades
    // are trumps.
    EXPECT_TRUE(holds(3, "AC") && holds(3, "JC") && holds(1, "8S"));
    EXPECT_THAT(deal().trick().cards, ElementsAre(card("AS")));
}

TEST_F(SergeantMajorDeal, AScoreWindowFromTheMenuBecomesTheGamesOwnAndNeverEndsAMatchTwice) {
    QString rows;
    // Fourteen deals are told, so the one played is the fifteenth and last.
    for (int row = 0; row < 14; ++row) rows += "$|r|1|-1|0|";
    join(2, rows);
    playUntil([&] { return deal().hand() == kTricks; });
    game->infoScoring();
    // Awaiting, unlike playUntil, closes no windows, so the score window opened from the menu is
    // still there when the results come.
    awaitPhase(Phase::Results);
    click("OK");
    EXPECT_EQ(dynamic_cast<CommonScoreWindow&>(window()).grid().rowCount(), 15);
    click("OK");

    // Read before time runs on, because the score sent last is all zeros.
    const QString totals = joinScores(game->m_orez().totals());
    game->infoScoring();
    rig.advance(35s);
    // The window is opened once more after the match has ended, and its closing must not report
    // the result a second time.
    EXPECT_THAT(rig.shell.sent.filter("$n"), ElementsAre("$n1|" + totals));
    EXPECT_THAT(rig.shell.sent.filter("X"), ElementsAre('X' + totals, "X0 : 0 : 0"));
    EXPECT_EQ(rig.shell.ended, "GoToLobby");
}

}  // namespace
}  // namespace velmora::sergeant_major
