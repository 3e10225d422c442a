/*
 * Opens the option windows as a user would, changes their controls, presses Save and then looks at
 * the stored profile, the running probe and the shell. The profile lives in the fixture's
 * `device`, so values written before `start()` are what the windows find, and a second `start()`
 * shows what was really stored. Loading and timers move on the manual clock alone, so a test has
 * to advance it before it expects their effect.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "shell_fixture.h"
#include "ui/number_stepper.h"
#include "windows/options/card_preview.h"

namespace velmora::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Adds ways to reach the controls of the top window. They look it up at each call and need one to
// be open.
struct Options : Shell {
    /// The top window's controls of one kind, from the top down.
    template <class Control>
    QList<Control*> controls() {
        QList<Control*> found;
        for (QWidget* widget : client->top()->content()->findChildren<QWidget*>()) {
            // `findChildren` goes by the meta-object and would mistake a class without Q_OBJECT
            // for its base; the cast goes by the C++ type.
            if (auto* control = dynamic_cast<Control*>(widget)) found << control;
        }
        // Stable, so controls at the same height stay in the order in which they were found.
        std::ranges::stable_sort(found, {}, [](const QWidget* control) { return stagePoint(*control).y(); });
        return found;
    }

    QStringList rows() {
        QStringList texts;
        const QListWidget& list = *controls<QListWidget>().at(0);
        for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
        return texts;
    }

    void chooseSet(int side, int set) {
        QComboBox& sets = *controls<QComboBox>().at(side);
        // Changing the index in code does not emit `activated`, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        sets.setCurrentIndex(set);
        Q_EMIT sets.activated(set);
    }

    bool canSave() { return findButton(*client->top(), "Save")->isEnabled(); }
};

TEST_F(Options, SavedSpeedsPaceTheRunningGameAtOnce) {
    device.profile.WriteProfileInt("Speed[1]", 7);
    start();
    Probe& game = playOffline();
    client->chooseMenuItem("Options", "Speed");
    EXPECT_THAT(labelsOf(*client->top()), Contains("Min."));
    // The value 5 must give one tick in 500 ms, hence four in the 2 s below.
    controls<NumberStepper>().at(3)->setValue(5);
    client->click("Save");

    // Drops the ticks counted at the old speed.
    game.ticks = {};
    clock.advance(2s);
    EXPECT_EQ(game.ticks[4], 4);
    EXPECT_THAT(game.calls, Contains("speeds"));
    // The 7 stored at the top is replaced by 50 on saving.
    EXPECT_EQ(device.profile.GetProfileInt("Speed[1]", 0), 50);
}

TEST_F(Options, EachSavePutsBackOneBadNameAndStoresNothingUntilAllAreGood) {
    start();
    Probe& game = playOffline();
    // The window offers as many names as the table has players, so there are three fields and
    // "Name[4]" is not stored.
    game.table().Players = 3;
    client->chooseMenuItem("Options", "Players Names");
    const auto names = controls<QLineEdit>();
    ASSERT_EQ(names.size(), 3);
    names[0]->setText("");
    names[1]->setText("Ann");
    names[2]->setText("two words");
    client->click("Female");

    // The first Save replaces the empty name with "Player1" and leaves "two words" alone. The
    // second deals with that one and still does not store the good "Ann". The third finds three
    // good names and stores them.
    client->click("Save");
    EXPECT_EQ(names[0]->text() + '/' + names[2]->text(), "Player1/two words");
    client->click("Save");
    EXPECT_FALSE(device.profile.contains("Name[2]"));
    client->click("Save");
    EXPECT_EQ(device.profile.GetProfileString("Name[2]"), "Ann");
    EXPECT_FALSE(device.profile.contains("Name[4]"));
    EXPECT_THAT(game.calls, Contains("names"));
    EXPECT_EQ(app().figures.shownAt(Place::Bottom), Figure::Woman);
}

TEST_F(Options, AVoiceStoredAsNeitherChoiceOffersTheSeatsOwnAndSavesIt) {
    // Neither 7 nor "woman" is a choice, so seat 2 falls back to 1 and seat 3 to 0. Seat 1 has
    // nothing stored and gets 0; the 0 of seat 4 is valid and stays.
    device.profile.WriteProfileInt("pl2s", 7);
    device.profile.WriteProfileString("pl3s", "woman");
    device.profile.WriteProfileInt("pl4s", 0);
    start();
    client->chooseMenuItem("Options", "Players Names");
    client->click("Save");
    QStringList voices;
    for (const char* key : {"pl1s", "pl2s", "pl3s", "pl4s"}) voices << device.profile.GetProfileString(key);
    EXPECT_THAT(voices, ElementsAre("0", "1", "0", "0"));
}

TEST_F(Options, TheSoundSwitchActsOnlyWhenSavedAndHoldsAfterARestart) {
    start().chooseMenuItem("Options", "Sound");
    client->click("Sound");
    // Escape closes the window without saving, so the sound must still be on.
    client->user().key(Qt::Key_Escape);
    EXPECT_TRUE(app().sounds.zvuk());

    client->chooseMenuItem("Options", "Sound");
    client->click("Sound");
    client->click("Save");
    EXPECT_FALSE(start().app.sounds.zvuk());

    Probe& game = playOffline();
    client->chooseMenuItem("Options", "Sound");
    client->click("Sound");
    client->click("Save");
    EXPECT_THAT(game.calls, Contains("sounds"));
}

TEST_F(Options, TheStatisticsShowAndClearTheLoadedGamesHistoryOrEveryGames) {
    // Each entry ends in ";" and its last letter is the result, which the row leaves out: "<1>
    // aw;" is shown as "<1> a" and counted as a win. An empty entry gives an empty row, and the
    // tail without ";" gives none.
    device.profile.WriteProfileString("Duplicate Bridge", "<1> aw;<2> bl;;unfinished");
    device.profile.WriteProfileString("Belot4", "<3> cw;");
    device.profile.WriteProfileString("Backgammon 3 in 1", "<4> d?;");
    start().startGame("Bridge", 2);
    client->chooseMenuItem("Information", "Statistics");
    EXPECT_THAT(rows(), ElementsAre("<1> a", "<2> b", ""));
    EXPECT_THAT(labelsOf(*client->top()), ElementsAre("Wins: 1", "Losses: 1"));
    client->click("Delete");

    start().startGame("Bridge", 2);
    // With the table closed the window lists the other games too, each row under its game's title.
    // Duplicate Bridge is missing because Delete cleared it above.
    probe().services.host.tableClosed();
    client->chooseMenuItem("Information", "Statistics");
    EXPECT_THAT(rows(), ElementsAre("Belote 4 Players : <3> c", "Backgammon 3 in 1 : <4> d"));
    client->click("OK");

    start().chooseMenuItem("Information", "Statistics");
    EXPECT_THAT(rows(), ElementsAre("Belote 4 Players : <3> c", "Backgammon 3 in 1 : <4> d"));
    client->click("Delete");
    client->chooseMenuItem("Information", "Statistics");
    EXPECT_THAT(rows(), ElementsAre());
}

TEST_F(Options, TheScreenWindowAsksThePageForTheSize) {
    start().app.kit.windows.CreateWindow("screenWin");
    client->click("800 * 600");
    client->click("Save");
    EXPECT_EQ(device.hostingPage.resizedTo, ScreenMode::Small800x600);
    // The fallback is 1, so a 0 here was really stored.
    EXPECT_EQ(device.profile.GetProfileInt("scrRes", 1), 0);
}

TEST_F(Options, CardsCanBeSavedOnlyOnceBothSetsAreOnShow) {
    device.profile.WriteProfileString("face", "A set that is gone");
    device.profile.WriteProfileInt("cards_selectedB", 5);
    start().chooseMenuItem("Options", "Cards");
    EXPECT_FALSE(canSave());
    clock.advance(3s);
    EXPECT_TRUE(canSave());

    // Choosing other sets shuts Save again until their pictures have loaded.
    chooseSet(0, 1);
    chooseSet(1, 1);
    EXPECT_FALSE(canSave());
    clock.advance(3s);
    client->click("Save");
    EXPECT_EQ(device.profile.GetProfileString("face"), "Four Colours");
    EXPECT_EQ(device.profile.GetProfileString("cardsBackName"), "Clover");  // That set has no sixth back.

    client->chooseMenuItem("Options", "Cards");
    clock.advance(3s);
    client->user().click(*controls<CardPreview>().last());
    client->click("Save");
    EXPECT_EQ(device.profile.GetProfileString("cardsBackName"), "Midnight");
    // Backs count from 0, so the last one shown, the fourth, is stored as 3.
    EXPECT_EQ(device.profile.GetProfileInt("cards_selectedB", 0), 3);
}

TEST_F(Options, ACardSetThatLacksAPictureCannotBeSavedButCanBeLeft) {
    // "files" is a link, and removing it leaves the shared assets untouched. It has to go first,
    // or the folders and links made below would land in those assets.
    QFile::remove(home.filePath("files"));
    QDir().mkpath(home.filePath("files/cards"));
    for (const QString path : {"config.xml", "CARDS_1", "BACKS_1"}) {
        QFile::link(assetRoot() + "/files/cards/" + path, home.filePath("files/cards/" + path));
    }
    start().chooseMenuItem("Options", "Cards");
    clock.advance(3s);
    // The pictures of this second set were not linked, so waiting does not open Save, but the box
    // stays enabled for choosing another set.
    chooseSet(0, 1);
    clock.advance(3s);
    EXPECT_FALSE(canSave());
    EXPECT_TRUE(controls<QComboBox>().at(0)->isEnabled());
}

}  // namespace
}  // namespace velmora::test
