/*
 * Plays at a whole Belote table with its windows, labels, voices, clock and messages, and checks
 * what the user sees and what is sent. Most tests join a hosted table, feed the other seats' bids
 * and cards as messages and act for the user through BeloteRig. Sent messages and voices pile up
 * until taken, so tests empty them before the step they measure. The later tests play whole deals
 * to reach the score windows and the end of a match.
 */
#include <QLabel>

#include "games/belote/table/belote_rig.h"
#include "games/belote/table/dealing_order.h"
#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "games/belote/view/score_belot_window.h"
#include "games/cards/common_score_window.h"
#include "games/cards/details_santase_window.h"
#include "support/ui/stage_user.h"

namespace velmora::belote {
namespace {

using namespace testing;

class BeloteTable : public Test, public BeloteRig {
protected:
    /// The codes of the bids that the window offers, run together.
    QString offeredBids() {
        awaitWindow(NaddavaneBelotWindow::kId);
        // Bid codes in the order of the window's buttons, where pass comes last.
        const QString rows = "123456780";
        QString offered;
        int row = 0;
        for (const auto* button : window().content()->findChildren<QRadioButton*>()) {
            if (button->isEnabled()) offered += rows[row];
            ++row;
        }
        return offered;
    }

    QCheckBox& box(int index) { return *window().content()->findChildren<QCheckBox*>().at(index); }
};

// In hearts the user's hand lies as 7 8 9 of clubs, the other two sevens, and Q K A of hearts.
constexpr int kQueenOfHearts = 6;

TEST_F(BeloteTable, DealsCardByCardInPacketsFromTheStarter) {
    // Seat 3 owns slots 17 to 24. Each seat gets three cards, then two, then the last three, so
    // the first 20 slots are what lies dealt when the bidding begins.
    EXPECT_THAT(dealingOrder(Seat(3)), ElementsAre(17, 18, 19, 25, 26, 27, 1, 2, 3, 9, 10, 11, 20, 21, 28, 29, 4, 5, 12,
                                                   13, 22, 23, 24, 30, 31, 32, 6, 7, 8, 14, 15, 16));
    offline(3);
    std::vector<int> flown;
    await([&] {
        const int slot = game->places().Mcard();
        // The same slot is seen many times during one flight, so only a change is noted.
        if (game->places().Move() && (flown.empty() || flown.back() != slot)) flown.push_back(slot);
        return now().Faza == Phase::Bidding;
    });
    EXPECT_THAT(flown, ElementsAreArray(std::span<const int>(dealingOrder(Seat(3))).first(20)));
    EXPECT_EQ(game->view().arrow().direction(), Direction::Up);
    EXPECT_EQ(rig.shell.advertisementChecks, 1);

    const Millis dealt = rig.clock.now();
    await([&] { return now().anons.has_value(); });
    EXPECT_EQ(rig.clock.now() - dealt, 1s);
    EXPECT_THAT(rig.takeSent(), IsEmpty());
}

TEST_F(BeloteTable, TheComputersPlayAPeriodApartAndATrickStaysOnShowForOne) {
    offline(1);
    bid("Heart");
    playUntil([&] { return game->awaited() == Awaited::OwnMove; });
    pressCard(deal().legalPlaces().front());
    click("Cancel");  // The user's announcements.
    ASSERT_EQ(deal().kd().size(), 1U);

    // Each computer card comes a whole period after the one before it, the user's too.
    Millis before = rig.clock.now();
    // The user's card is the first of the trick, so the computers bring it to 2, 3 and 4.
    for (const std::size_t played : {2, 3, 4}) {
        await([&] { return deal().kd().size() == played; });
        EXPECT_EQ(rig.clock.now() - before, 1s) << played;
        before = rig.clock.now();
    }

    // The last card lands first; then the trick is judged, and gathered after a whole period of its own.
    await([&] { return deal().strelka().has_value(); });
    EXPECT_FALSE(game->places().Move());
    const Millis judged = rig.clock.now();
    await([&] { return !deal().strelka(); });
    EXPECT_EQ(rig.clock.now() - judged, 1500ms);
    EXPECT_TRUE(deal().trick().empty());
    EXPECT_EQ(deal().KoiENaRed(), deal().vz().front());

    // A computer has taken it, and leads a whole period after the gathering.
    ASSERT_NE(deal().KoiENaRed(), kOwnSeat);
    const Millis gathered = rig.clock.now();
    await([&] { return !deal().trick().empty(); });
    EXPECT_EQ(rig.clock.now() - gathered, 1s);
}

TEST_F(BeloteTable, ABidShowsAndSoundsUntilTheNextSeatsTurn) {
    join(2);
    awaitPhase(Phase::Bidding);
    rig.feed("$|d|3|");
    EXPECT_EQ(label("anons2"), rig.language->GetLanguageText("Heart"));
    rig.feed("$|d|7|");
    EXPECT_EQ(label("anons2"), "");
    EXPECT_EQ(label("anons3"), "Double");
    EXPECT_THAT(rig.shell.title.toStdString(), EndsWith("with Double taken by cy"));
    rig.feed("$|d|0|");
    // The partner has doubled the opponents' hearts, so the user may overbid or pass, but neither
    // double nor redouble.
    EXPECT_EQ(offeredBids(), "4560");
    EXPECT_EQ(label("anons4"), "");

    click("Spade");
    EXPECT_EQ(label("anons1"), "");
    // Three voices for the three bids of the others; the user's own Spade adds none.
    EXPECT_THAT(takeVoices(), ElementsAre(105, 9, 102));  // Seats 2 and 4 are women.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$y", "$y", "L", "$m4"));

    rig.feed("$|d|7|$|d|0|$|d|0|");
    // Seat 2 has doubled the user's spades, which opens the redouble, code 8.
    EXPECT_EQ(offeredBids(), "5680");
    // Closing the window without an answer counts as a pass.
    window().killWindow();
    EXPECT_THAT(rig.takeSent(), ElementsAre("$m0"));
}

TEST_F(BeloteTable, AUserWithNothingToSayPassesUnasked) {
    join(3);
    rig.feed("$|d|6|$|d|0|");
    // All trumps from the partner cannot be raised, and a partner cannot double, so pass is the
    // only bid left. The second pass counted here is the user's own, after that of seat 4.
    await([&] { return deal().auction().BrPas() == 2; });
    EXPECT_EQ(rig.topWindow(), "");
    EXPECT_EQ(rig.takeSent().back(), "$m0");
}

TEST_F(BeloteTable, TurkishNamesTheCallerFirst) {
    BeloteRig turkish({.language = "Turkish"});
    turkish.join(2);
    turkish.awaitPhase(Phase::Bidding);
    turkish.rig.feed("$|d|3|$|d|7|$|d|8|");
    const auto word = [&](const char* key) { return ' ' + turkish.rig.language->GetLanguageText(key); };
    // Seat 4 redoubled last, so dee is named although seat 2 called hearts.
    EXPECT_EQ(turkish.rig.shell.title, "dee" + word("declared by") + word("Redouble") + word("Heart"));
}

TEST_F(BeloteTable, HiddenHandsAreNotSeenBeingSorted) {
    join(1);
    playInHearts();
    for (const Card card : deal().cardsOf(Seat(2))) {
        // Each card already lies at its final place right after the sorting for hearts, with no
        // flight to give its new position away.
        EXPECT_EQ(game->cardLayer().shown(card)->pos(), game->cardLayer().shown(card)->place);
    }
}

TEST_F(BeloteTable, TwoAnnouncementsOfOneSeatDoNotCoverEachOther) {
    join(4);
    rig.feed("$|d|0|");
    playInHearts();
    // The two slots of seat 4 are announced before the card they go with. The shorter run has slot
    // 0 and the four diamonds slot 1, hence the 50 there.
    rig.feed("$|n|0|4|$|n|1|4|$|f|1|");
    const BorderTexts& labels = game->view().labels();
    ASSERT_EQ(label("terci_4_1"), "50");
    EXPECT_FALSE(labels.box("terci_4_0").intersects(labels.box("terci_4_1")));
}

TEST_F(BeloteTable, ACardIsHeldForItsBeloteAndThenForTheAnnouncements) {
    join(1);
    playInHearts();
    // Clears what the bidding left behind, so that the lists below hold the play alone.
    rig.takeSent();
    takeVoices();

    pressCard(kQueenOfHearts);
    // Answers the question about the belote. The second window follows at once, and the card stays
    // in the hand until that is answered too.
    click("Ok");
    EXPECT_EQ(label("belot1"), "Belote");
    ASSERT_EQ(rig.topWindow(), AnnouncementBelotWindow::kId);
    EXPECT_TRUE(deal().trick().empty());

    click("Ok");
    EXPECT_EQ(rig.topWindow(), "");
    // Belote, both announcement slots, then the card: declarations go out ahead of the card they
    // belong to.
    EXPECT_THAT(rig.takeSent(), ElementsAre("$p0", "$r0", "$r1", "$l6"));
    EXPECT_THAT(takeVoices(), ElementsAre(1, 16));
    // Both runs have three cards, so they share the label of slot 0 and slot 1 stays empty.
    EXPECT_TRUE(label("terci_1_0").startsWith("2 "));
    EXPECT_EQ(label("terci_1_1"), "");

    // Runs on until the first trick has been gathered, which is when the labels go.
    playUntil([&] { return deal().hand() == 1 && !deal().strelka(); });
    EXPECT_EQ(label("belot1") + label("terci_1_0"), "");
}

TEST_F(BeloteTable, WhatIsCancelledOrUntickedIsNotDeclared) {
    join(1);
    playInHearts();
    rig.takeSent();
    pressCard(kQueenOfHearts);
    click("Cancel");
    // The boxes start ticked, so a click takes the first announcement back and only slot 1 is
    // sent.
    box(0).click();
    click("Ok");

    EXPECT_THAT(rig.takeSent(), ElementsAre("$r1", "$l6"));
    EXPECT_EQ(deal().takings().belotes[kOwnSeat], 0);
    EXPECT_EQ(label("terci_1_0"), "");
    EXPECT_NE(label("terci_1_1"), "");
}

TEST_F(BeloteTable, OnlyALegalCardAnswersThePointerAndAForcedOneMayPlayItself) {
    const auto cursorOn = [&](int place) { return rig.hover(CardsPos(place) + QPointF(20, 20)); };
    join(4);
    rig.feed("$|d|0|");
    playInHearts();
    // Seat 4 started the deal and therefore leads, so the user has to wait.
    EXPECT_EQ(cursorOn(1), Cursor::Wait);

    rig.feed("$|f|1|");  // A diamond, of which the user has one.
    awaitOwnMove();
    EXPECT_EQ(cursorOn(1), Cursor::NotAllowed);
    // In hearts the seven of diamonds lies at place 4, after the three clubs.
    EXPECT_EQ(cursorOn(4), Cursor::Hand);
    pressCard(1);
    // Long enough for a forced card to have gone by itself, which it must not do while automatic
    // release is off.
    rig.advance(3s);
    EXPECT_FALSE(now().held);

    game->setAutomaticRelease(true);
    rig.advance(3s);
    // The card released by itself still stops at the announcement window, and only goes out once
    // that is answered.
    EXPECT_EQ(rig.ui.windows.stack().elementsNumb(), 1);
    click("Cancel");
    EXPECT_EQ(rig.takeSent().back(), "$l4");
}

TEST_F(BeloteTable, TheScoreSheetGreysBeatenAnnouncementsAndLeadsToTheRunningScore) {
    join(1);
    playInHearts();
    // Seat 2 declares the clubs from ten to king and seat 3 the hearts from nine to jack. The
    // longer run wins, so only the twenty of seat 3 turns grey.
    rig.feed("$|n|0|2|$|n|0|3|");
    playDeal();

    QStringList grey;
    for (const QLabel* text : window().content()->findChildren<QLabel*>()) {
        if (text->palette().color(QPalette::WindowText) == ScoreBelotWindow::kBeaten) grey << text->text();
    }
    const auto words = [&](const char* run, const char* top) {
        return rig.language->GetLanguageText(run) + ' ' + rig.language->GetLanguageText("to") + top;
    };
    EXPECT_THAT(grey, ElementsAre(words("Twenty", " J")));
    EXPECT_THAT(test::labelsOf(window()),
                IsSupersetOf({words("Fifty", " K"), QString("dee"), QString::number(now().m_rez->m_rez.them)}));

    click("Details");
    EXPECT_EQ(rig.topWindow(), DetailsSantaseWindow::kId);
    click("OK");
    // Details shows the running score before this deal is entered; closing the score sheet enters
    // it.
    EXPECT_THAT(game->m_orez().orez(), IsEmpty());

    rig.takeSent();
    click("OK");
    const QString totals = joinScores({now().m_rez->m_crez.us, now().m_rez->m_crez.them});
    EXPECT_TRUE(label("rezultat").endsWith(totals));
    ASSERT_EQ(rig.topWindow(), CommonScoreWindow::kId);
    click("OK");
    EXPECT_THAT(rig.takeSent(), ElementsAre("X" + totals, "R"));
}

/// Plays the same deal in a match that has come so far, and closes its two score windows.
PerSide<int> finishDeal(BeloteRig& table, PerSide<int> before) {
    // The user and the fed seats choose their cards by the same rule on the same deck, so the deal
    // brings the same match points every time, whatever score it starts from.
    table.join(1, QString("$|r|%1|%2|").arg(before.us).arg(before.them));
    table.playInHearts();
    table.playDeal();
    table.click("OK");
    // Drops the messages of the play, leaving the caller only those sent after the second window
    // closes.
    table.rig.takeSent();
    table.click("OK");
    return table.now().m_rez->m_crez;
}

TEST_F(BeloteTable, AMatchEndsAt151UnlessItIsEven) {
    // A first run measures what the deal brings. The matches below start that much short of the
    // totals they are to reach, such as 151 - us.
    const auto [us, them] = finishDeal(*this, {1, 1});
    // A capot would prolong the match and spoil the cases below.
    ASSERT_FALSE(now().m_rez->capot);

    BeloteRig open;
    finishDeal(open, {150 - us, 140 - them});
    EXPECT_THAT(open.rig.takeSent(), ElementsAre("R"));

    BeloteRig even;
    finishDeal(even, {160 - us, 160 - them});
    EXPECT_EQ(even.rig.boxText(), "The score is even. There will be one more deal.");
    even.rig.answer();
    EXPECT_THAT(even.rig.takeSent(), ElementsAre("R"));

    BeloteRig won;
    finishDeal(won, {151 - us, 140 - them});
    EXPECT_EQ(won.rig.boxText(), "Game won by ann and cy");
    EXPECT_THAT(won.rig.profile.GetProfileString("Belot4", {}).toStdString(),
                EndsWith("> ann and cy against bob and dee scoring : 151 - 140w;"));
    won.rig.answer();
    // Yes begins another match: the totals go back to 0 : 0 and readiness is sent. No, further
    // down, sends no readiness and leads to the lobby.
    won.rig.answer(Answer::Yes);
    EXPECT_THAT(won.rig.takeSent(), ElementsAre("$n1|151 : 140", "X0 : 0", "R"));
    EXPECT_THAT(won.game->m_orez().orez(), IsEmpty());
    EXPECT_EQ(won.game->m_orez().m_pobedi(), 1);

    BeloteRig lost;
    finishDeal(lost, {155 - us, 162 - them});
    EXPECT_EQ(lost.rig.boxText(), "Game won by bob and dee");
    lost.rig.answer();
    lost.rig.answer(Answer::No);
    EXPECT_THAT(lost.rig.takeSent(), ElementsAre("$n0|155 : 162", "X0 : 0"));
    EXPECT_EQ(lost.rig.shell.ended, "GoToLobby");
}

TEST_F(BeloteTable, NoMatchEndsOnACapot) {
    std::vector<int> aSuitEach = kDeal;
    // Sorted codes give each seat one whole suit, so the user holds all eight clubs and, with
    // clubs as trumps, takes every trick.
    std::ranges::sort(aSuitEach);
    join(1, "$|r|150|0|");
    // This second deal replaces the one that join has already fed.
    rig.feed(dealMessages(1, aSuitEach));
    bid("Club");
    rig.feed("$|d|0|$|d|0|$|d|0|");
    playDeal();
    click("OK");
    click("OK");
    // From 150 the deal carries the user past 151, yet the capot keeps the match open.
    EXPECT_EQ(rig.boxText(), "You can't end the game with capot.");
    rig.answer();
    EXPECT_EQ(rig.takeSent().back(), "R");
}

}  // namespace
}  // namespace velmora::belote
