#include <QGuiApplication>
#include <QInputMethodEvent>

#include "lobby_fixture.h"
#include "support/ui/later_typeface.h"
#include "ui/emoticon_text_field.h"
#include "ui/text_format.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

struct Chat : Online {
    ChatApp& chat() { return app().chat; }
    QLineEdit& input() { return *chat().bar().findChild<QLineEdit*>(); }
    void select(int row) { pressRow(*findControls<DataGrid>(chat().bar()).at(0), row); }

    /// The last line of the history, without its time.
    QString lastLine() { return chat().history().last().section("> ", 1); }

    /// Throws if the bar does not show that picture. Those in the history do not count.
    const PictureWidget& picture(const QString& name) {
        for (const PictureWidget* picture : findControls<PictureWidget>(chat().bar())) {
            if (picture->parentWidget() != &chat().bar()) continue;
            if (picture->path().endsWith('/' + name + ".jpg")) return *picture;
        }
        throw std::runtime_error("no picture " + name.toStdString());
    }
    void press(const QString& name) { client->user().click(picture(name)); }
    /// The input, the send button and an emoticon of the palette.
    std::vector<bool> writable() {
        return {input().isEnabled(), picture("send").isEnabled(), picture("31").isEnabled()};
    }
};

TEST_F(Chat, ALineGoesOnEnterOnTheButtonOrWhenFullUnlessItIsRefused) {
    hostTable();
    type(input(), "hi");
    press("0");
    client->user().key(Qt::Key_Return);
    press("send");
    EXPECT_EQ(sent(), "Kann : hi:)|");
    EXPECT_EQ(lastLine(), "ann : hi:)");
    EXPECT_TRUE(findControls<EmoticonTextField>(chat().bar()).at(0)->isVisible());

    type(input(), QString(101, u'i'));
    press("send");
    EXPECT_EQ(sent(), "Kann : " + QString(100, u'i') + "|Kann : i|");

    // An emoticon goes in whole or not at all, and never sends the line.
    input().setText(QString(98, u'i'));
    press("3");
    press("0");
    EXPECT_EQ(sent(), "");
    press("send");
    EXPECT_EQ(sent(), "Kann : " + QString(98, u'i') + ":)|");

    type(input(), "a|I");
    press("send");
    EXPECT_EQ(topLabels(), "Unacceptable characters");
    EXPECT_EQ(input().text(), "a|I");
    client->click("OK");

    input().setText("left over");
    hear("*|M|0|");
    press("0");
    press("send");
    EXPECT_EQ(sent(), "");
    hear("*|M|1|");
    press("send");
    EXPECT_EQ(sent(), "Kann : left over|");
}

// The server passes a line only to the speaker's table: in the lobby nobody would hear it.
TEST_F(Chat, TheBarTakesALineOnlyAtAnOnlineTable) {
    const auto trySaying = [this](const QString& line) {
        type(input(), line);
        press("0");
        client->user().key(Qt::Key_Return);
        press("send");
    };
    logIn();
    sent();
    client->user().key(Qt::Key_F7);
    ASSERT_TRUE(chat().enable());
    trySaying("hi");
    EXPECT_THAT(writable(), ElementsAre(false, false, false)) << "the bar looks as if it took a line";
    EXPECT_EQ(sent(), "");
    EXPECT_THAT(chat().history(), ElementsAre());

    hostTable();
    EXPECT_THAT(writable(), ElementsAre(true, true, true));
    trySaying("hi");
    EXPECT_EQ(sent(), "Kann : hi:)|");
    EXPECT_EQ(lastLine(), "ann : hi:)");

    // Muted at the table, and back in the lobby with the server's leave to write.
    hear("*|M|0|");
    app().host.GoToLobby();
    hear("A|*|M|1|");
    sent();
    client->user().key(Qt::Key_F7);
    ASSERT_TRUE(chat().enable());
    trySaying("anyone?");
    EXPECT_THAT(writable(), ElementsAre(false, false, false));
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(lastLine(), "ann : hi:)");
}

// What an input method types: a composition shown as it is made, then the committed text, which goes in once.
TEST_F(Chat, TheLineTakesAnInputMethodsTextOnce) {
    hostTable();
    client->user().click(input());
    QObject* focus = QGuiApplication::focusObject();
    ASSERT_NE(focus, nullptr);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << "an input method would not serve the line";

    type(input(), "ok ");
    for (const char* composed : {"に", "にほ", "日本語"}) {
        QInputMethodEvent composing(composed, {});
        QCoreApplication::sendEvent(focus, &composing);
    }
    EXPECT_EQ(input().text(), "ok ");
    QInputMethodEvent committed;
    committed.setCommitString("日本語");
    QCoreApplication::sendEvent(focus, &committed);
    EXPECT_EQ(input().text(), "ok 日本語");
    client->user().key(Qt::Key_Return);
    EXPECT_EQ(lastLine(), "ann : ok 日本語");
    EXPECT_EQ(input().text(), "");
}

TEST_F(Chat, ALongLineIsCutIntoThreeAndItsBubbleShortened) {
    hostTable();
    hear("S|bob : " + QString(290, u'W') + '|');
    EXPECT_EQ(chat().history().size(), 3);
    EXPECT_THAT(probe().calls, ElementsAre("chat " + QString(94, u'W') + "..."));
    EXPECT_EQ(device.audio.played.size(), 1);
}

// A flag is two characters of the wire, each two UTF-16 units; half a flag draws as a letter, half a unit as a box.
TEST_F(Chat, ALongLineIsCutBetweenWholeCharacters) {
    hostTable();
    const QString flag = QStringLiteral("🇧🇬");
    hear("S|bob : " + flag.repeated(70) + '|');
    EXPECT_THAT(probe().calls, ElementsAre("chat " + flag.repeated(23) + "..."));
    const QStringList pieces = chat().history();
    ASSERT_GE(pieces.size(), 2) << "no line was cut";
    EXPECT_EQ(QString(pieces[0].section("> ", 1)).remove(flag), "bob : ");
    for (QString piece : pieces.sliced(1)) EXPECT_EQ(piece.remove(flag), "");
}

// The later typeface draws "i" twice as wide as the first one, and "W" a third narrower: a line of each, cut for the
// first, would run past the edge or lose its end. Both are cut again, and kept in their order under their times.
TEST_F(Chat, EachLineIsCutAgainWhenATypefaceComes) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        SCOPED_TRACE(platform == Platform::Web ? "web" : "phone");
        hostTable(platform);
        auto& history = *chat().bar().findChild<EmoticonTextField*>();
        QFont font = textFormat(11, Typeface::Verdana);
        font.setFamilies(QStringList(LaterTypeface::kFamily) + font.families());
        history.setFont(font);

        const QStringList said = {"bob : " + QString(100, u'i') + " end", "bob : " + QString(150, u'W') + " end",
                                  "bob : short"};
        QStringList stamped;
        for (const QString& line : said) {
            const qsizetype first = chat().history().size();
            hear("S|" + line + '|');
            stamped << chat().history().at(first).section(' ', 0, 0) + ' ' + line;
            clock.advance(1min);
        }
        const QStringList before = chat().history();
        ASSERT_EQ(before.size(), 1 + 3 + 1);
        ASSERT_EQ(before[0], stamped[0]);
        ASSERT_FALSE(before[3].endsWith(" end")) << "the line of W fitted";

        // On the phone the player has scrolled up to the line of W: it stays first in view.
        const bool scrolledUp = platform == Platform::Android;
        if (scrolledUp) history.scrollBar().setValue(1);
        const qreal narrow = QFontMetricsF(font).horizontalAdvance(u'i');
        LaterTypeface later;
        later.add();
        ASSERT_GT(QFontMetricsF(font).horizontalAdvance(u'i'), 1.5 * narrow) << "the typeface was not taken";

        const QStringList after = chat().history();
        ASSERT_EQ(after.size(), 2 + 3 + 1);
        EXPECT_EQ(QStringList({after[0] + after[1], after[2] + after[3] + after[4], after[5]}), stamped);
        for (const QString& piece : after) EXPECT_LT(textWidth(font, piece), 515) << piece.toStdString();
        EXPECT_EQ(history.scrollBar().value(), scrolledUp ? 2 : 3);
        if (!scrolledUp) {
            EXPECT_TRUE(history.text().endsWith(" end\n" + stamped[2])) << history.text().toStdString();
        }
    }
}

TEST_F(Chat, OnlyRealEventsChangeTheWatchersAndOnlyPlayersMute) {
    hostTable();
    app().playerLists.store(PlayerList::Ignore, {"pest"});
    hear("*|J|cy|S|cy <Watch Table>|S|dan <Watch Table>|S|pest <Watch Table>|S|eve <Watch Table>|S|eve <Logout>|");
    hear("S|bob <Login>|S|cy : fay <Watch Table>|S|cy : dan <Logout>|");
    EXPECT_THAT(chat().watchers().names(), ElementsAre("cy", "dan"));
    EXPECT_EQ(sent(), "$xpest|");

    device.audio.played.clear();
    hear("S|cy : (chatoff) dan|S|bob : (chatoff) cy|");
    EXPECT_TRUE(chat().watchers().EnableChat("dan"));
    EXPECT_FALSE(chat().watchers().EnableChat("cy"));
    EXPECT_EQ(lastLine(), "bob : (chatoff) cy");
    EXPECT_THAT(probe().calls, ElementsAre());
    EXPECT_THAT(device.audio.played, ElementsAre());

    app().host.GoToLobby();
    hear("S|gus <Watch Table>|A|");
    EXPECT_THAT(chat().watchers().names(), ElementsAre());
    EXPECT_FALSE(chat().enable());

    // Left for the lobby with no game loaded, as when a join fails.
    sent();
    hear("S|gus <Watch Table>|");
    app().host.GoToLobby();
    EXPECT_EQ(sent(), "*F|");
    EXPECT_THAT(chat().watchers().names(), ElementsAre());
}

TEST_F(Chat, APlayerRulesOverTheWatchersAndAWatcherOnlyLooksThemUp) {
    hostTable();
    hear("*|J|cy|*|J|dan|*|J|eve|");
    press("kick_d");
    for (const QString icon : {"chat_off", "chat_on", "add_user", "kick"}) {
        select(1);
        press(icon);
    }
    EXPECT_EQ(sent(), "Kann : (chatoff) dan|Kann : (chaton) dan|*|G|dan|Kann : (kick) dan|");
    EXPECT_THAT(chat().watchers().names(), ElementsAre("cy", "eve"));

    probe().table().Name.fill("someone");
    select(0);
    press("add_user_d");

    probe().table().watch = true;
    select(0);
    for (const QString icon : {"kick_d", "chat_off_d", "profile"}) press(icon);
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(device.web.opened.size(), 1);
}

TEST_F(Chat, TheMuteListHoldsAHundredAndEachMutingNeedsItsUnmuting) {
    hostTable();
    hear("*|J|cy|S|bob : (chatoff) cy|S|bob : (chatoff) cy|S|bob : (chaton) cy|");
    EXPECT_FALSE(chat().watchers().EnableChat("cy"));
    hear("S|bob : (chaton) cy|");
    EXPECT_TRUE(chat().watchers().EnableChat("cy"));

    QString others;
    for (int name = 0; name < 100; ++name) others += QString("S|bob : (chatoff) w%1|").arg(name);
    hear(others);
    EXPECT_FALSE(chat().watchers().EnableChat("w99"));
    select(0);
    press("chat_off");
    EXPECT_TRUE(chat().watchers().EnableChat("cy"));
    EXPECT_EQ(sent(), "");

    hear("S|bob : (chaton) w0|");
    select(0);
    press("chat_off");
    EXPECT_FALSE(chat().watchers().EnableChat("cy"));
    EXPECT_EQ(sent(), "Kann : (chatoff) cy|");
}

TEST_F(Chat, TheBarKeepsToTheLowerEdgeAndOnAPhoneComesOnlyWhenAskedFor) {
    hostTable();
    app().kit.stage.resize({1100, 700});
    EXPECT_EQ(stagePoint(chat().bar(), {0, 0}), QPointF(0, 700 - 83));

    hostTable(Platform::Android);
    hear("*|A|welcome|");
    EXPECT_EQ(chat().coveredHeight(), 0);
    client->user().key(Qt::Key_F7);
    client->user().click(input());
    EXPECT_EQ(chat().coveredHeight(), 83);
    client->user().click(QPointF(600, 300));
    EXPECT_EQ(chat().coveredHeight(), 0);
}

// A line that goes with its bar takes no more text, though the stage hands an input method's text on to the field that
// had the focus last.
TEST_F(Chat, OnAPhoneTheHiddenBarsLineTakesNoText) {
    hostTable(Platform::Android);
    client->user().key(Qt::Key_F7);
    client->user().click(input());
    ASSERT_TRUE(input().hasFocus());
    // As a table that closes hides it, and as a press on the table does.
    chat().ShowChatBar(false);
    QObject* focus = QGuiApplication::focusObject();
    ASSERT_NE(focus, nullptr);
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << "the phone's keyboard would stay for a hidden line";
    QInputMethodEvent committed;
    committed.setCommitString("ghost");
    QCoreApplication::sendEvent(focus, &committed);
    EXPECT_EQ(input().text(), "");

    client->user().key(Qt::Key_F7);
    client->user().click(input());
    type(input(), "hi");
    client->user().key(Qt::Key_Return);
    EXPECT_EQ(sent(), "Kann : hi|");
}

// However the bar comes, its line has the keyboard at once: what is typed next is said at the table.
TEST_F(Chat, TheLineTakesTheKeyboardWheneverItsBarComes) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        const bool phone = platform == Platform::Android;
        const auto key = [this] { client->user().key(Qt::Key_F7); };
        // On a phone the menu bar comes back at a press near the top, which puts the chat bar away.
        const auto menu = [this, phone] {
            DropdownMenu& bar = app().menus.bar();
            if (phone) client->user().click(QPointF(200, kTitleBarHeight + 5));
            client->user().click(*bar.getMenu("Online Game"));
            clock.advance(1s);
            client->user().click(*bar.getItemById("Online Game", "Chat"));
        };
        const auto tapTable = [this] { client->user().click(QPointF(600, 300)); };
        int said = 0;
        const auto say = [&](const char* how) {
            const QString word = "line" + QString::number(++said);
            client->user().type(word);
            client->user().key(Qt::Key_Return);
            EXPECT_EQ(sent(), "Kann : " + word + "|") << (phone ? "phone, " : "web, ") << how;
        };

        hostTable(platform);
        // The table's start brings the bar; on a phone the first F7 does.
        if (phone) key();
        ASSERT_TRUE(chat().enable());
        say("the first time");
        const std::tuple<const char*, std::function<void()>, std::function<void()>> ways[]{
            {"by F7", key, key},
            {"by the menu", phone ? std::function<void()>(tapTable) : menu, menu},
        };
        for (const auto& [how, putAway, bringBack] : ways) {
            for (int again = 0; again < 2; ++again) {
                putAway();
                ASSERT_FALSE(chat().enable()) << how;
                bringBack();
                ASSERT_TRUE(chat().enable()) << how;
                say(how);
            }
        }
    }
}

// A press on the menu bar takes no keys from the line: once a menu has closed, or a window that it opened has gone,
// what the user types is said at the table. The window takes them while it is up, in its first field.
TEST_F(Chat, TheLineHasTheKeyboardAgainOnceTheMenuBarHasBeenUsed) {
    hostTable(Platform::Web);
    DropdownMenu& bar = app().menus.bar();
    int said = 0;
    const auto say = [&](const char* how) {
        const QString word = "line" + QString::number(++said);
        client->user().type(word);
        client->user().key(Qt::Key_Return);
        EXPECT_EQ(sent(), "Kann : " + word + "|") << how;
    };
    say("at first");
    for (const QString menu : {"Options", "Information"}) {
        client->user().click(*bar.getMenu(menu));
        clock.advance(1s);
        ASSERT_TRUE(bar.subMenuOpen());
        client->user().click(*bar.getMenu(menu));
        clock.advance(1s);
        ASSERT_FALSE(bar.subMenuOpen());
        say("once a menu has closed");
    }
    for (const bool byEscape : {true, false}) {
        client->chooseMenuItem("Options", "Players Names");
        ASSERT_EQ(client->top()->name(), window_id::kPlayersNames);
        QLineEdit* first = client->top()->content()->findChild<QLineEdit*>();
        EXPECT_TRUE(first && first->hasFocus()) << "the window opened with no field focused";
        client->user().type("x");
        EXPECT_EQ(sent(), "");
        byEscape ? client->user().key(Qt::Key_Escape) : client->click("Save");
        ASSERT_EQ(client->top(), nullptr);
        say(byEscape ? "once the window has gone by Escape" : "once the window has gone by Save");
    }
}

// The box that refuses a line takes the keys while it is up; once it has gone, the line has them again.
TEST_F(Chat, TheLineHasTheKeyboardAgainOnceABoxOverItHasGone) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        hostTable(platform);
        if (platform == Platform::Android) client->user().key(Qt::Key_F7);
        client->user().click(input());
        for (const bool byEscape : {false, true}) {
            client->user().type("a|b");
            client->user().key(Qt::Key_Return);
            ASSERT_EQ(topLabels(), "Unacceptable characters");
            client->user().type("x");
            client->user().key(Qt::Key_Return);
            EXPECT_EQ(input().text(), "a|b") << "the line under the box took the keys";
            if (byEscape) {
                client->user().key(Qt::Key_Escape);
            } else {
                client->click("OK");
            }
            ASSERT_EQ(client->top(), nullptr);
            for (int letter = 0; letter < 3; ++letter) client->user().key(Qt::Key_Backspace);
            client->user().type("ok");
            client->user().key(Qt::Key_Return);
            EXPECT_EQ(sent(), "Kann : ok|") << (byEscape ? "Escape" : "OK");
        }
    }
}

// Its controls are wider than a phone's stage held upright: the send button, the palette, the watchers and their
// icons lay past the stage's edge.
TEST_F(Chat, OnANarrowPhoneTheWholeBarShrinksOntoTheStage) {
    screen = QSize(412, 915);
    hostTable(Platform::Android);
    client->user().key(Qt::Key_F7);
    const QRectF stage = app().kit.stage.rect();
    const QRectF bar = chat().geometry();
    EXPECT_EQ(bar.left(), 0);
    EXPECT_LE(bar.bottom(), stage.bottom());
    EXPECT_GT(bar.bottom(), stage.bottom() - 1);
    EXPECT_NEAR(bar.width(), stage.width(), 1);
    EXPECT_NEAR(chat().coveredHeight(), 83 * stage.width() / 827, 1);
    for (const QWidget* control : chat().bar().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRectF shown(stagePoint(*control, {0, 0}), stagePoint(*control, control->rect().bottomRight()));
        EXPECT_TRUE(bar.contains(shown)) << control->metaObject()->className() << " to "
                                         << testing::PrintToString(shown.bottomRight());
    }

    type(input(), "hi");
    press("send");
    EXPECT_EQ(sent(), "Kann : hi|");
}

}  // namespace
}  // namespace velmora::test
