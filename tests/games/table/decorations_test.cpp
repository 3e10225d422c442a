#include <QBuffer>

#include "tiny_game.h"

namespace velmora::test {
namespace {

constexpr QPointF kOwnTag{365, 395};
constexpr QPointF kSecondTag{612, 265};
constexpr QPointF kThirdTag{365, 145};
constexpr QPointF kFourthTag{115, 265};

QByteArray somePicture() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

TEST(Decorations, AUsersPopupTellsHisProfile) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"bob"});
    game.SetPlayerRating("bob", 35);
    game.SetPlayerParameters("bob", {"Щука", "Bulgaria", "<b>Sofia", "English", Sex::Man, "0", "hi", 456, "-"});
    EXPECT_EQ(game.seats().pls[Seat(2)], Voice::Man);
    EXPECT_EQ(game.decorations().tag(Seat(2)).rating(), 35);

    rig.hover(kSecondTag);
    ASSERT_TRUE(game.decorations().popup());
    EXPECT_THAT(game.decorations().popup()->lines(),
                ElementsAre("Name: Shtuka", "Country: Bulgaria", "City: <b>Sofia", "Language: English", "Sex: Male",
                            "Age: -", "Description: hi", "Rating: 35"));
    EXPECT_LT(game.decorations().popup()->sceneBoundingRect().right(), 780);

    for (const QPointF elsewhere : {kOwnTag, kThirdTag, QPointF()}) {
        rig.hover(kSecondTag);
        rig.hover(elsewhere);
        EXPECT_FALSE(game.decorations().popup());
    }
    rig.hover(kSecondTag);
    game.showPictures(false);
    EXPECT_FALSE(game.decorations().popup());
    rig.hover(kSecondTag);
    EXPECT_FALSE(game.decorations().popup());

    game.showPictures(true);
    rig.hover(kSecondTag);
    rig.feed("$|g|bob|");
    EXPECT_FALSE(game.decorations().popup());
}

TEST(Decorations, ALateAvatarNeverLandsInAnotherUsersPopup) {
    TableRig rig;
    auto& game = hostOf<Four>(rig, {"bob", "eve"});
    rig.web.site[TableRig::kSite + "/pictures/_bob.gif"] = somePicture();
    game.SetPlayerParameters("eve", {.usex = Sex::Woman, .picture = "file:///etc/passwd"});

    rig.hover(kSecondTag);
    rig.hover(kThirdTag);
    rig.advance(1s);
    EXPECT_EQ(game.decorations().popup()->avatar().path(), "files/no_img2.gif");
    EXPECT_EQ(rig.web.fetched.size(), 1);

    rig.hover(kSecondTag);
    rig.advance(1s);
    EXPECT_EQ(game.decorations().popup()->avatar().path(), "");
}

TEST(Decorations, AProfilePageOpensByAClickOrOnAPhoneByADoubleTap) {
    for (const Platform platform : {Platform::Web, Platform::Android}) {
        TableRig rig({.build = {.platform = platform}});
        hostOf<Four>(rig, {"b&b"});
        rig.hover(kSecondTag);
        rig.press(kSecondTag);
        EXPECT_EQ(rig.web.opened.size(), platform == Platform::Web ? 1 : 0);
        rig.press(kSecondTag);
        EXPECT_THAT(rig.web.opened,
                    ElementsAre(TableRig::kSite + "/server/public/show_user.php?username=b%26b&lang=English"));
    }
}

TEST(Decorations, QuickPressesAreMeasuredFromTheLastSingleOne) {
    TableRig rig;
    auto& game = rig.offline<Four>();
    for (const Millis wait : {0ms, 100ms, 100ms, 50ms, 300ms}) {
        rig.advance(wait);
        rig.press({});
    }
    EXPECT_THAT(game.events, ElementsAre("single", "double", "double", "single", "single"));
}

TEST(Decorations, AWatcherOnlyClearsBubblesAndAsksForAComputersSeat) {
    TableRig rig;
    auto& game = rig.watch<Four>();
    rig.feed("$|a|Computer2|$|a|eve|$|a|Computer4|$|p|joe|2|$|p|joe|3|");
    EXPECT_THAT(std::span(game.seats().Name.values).first(4), ElementsAre("bob", "joe", "eve", "Computer4"));

    game.DrawChatMessage(Seat(3), "well played :)");
    ASSERT_TRUE(game.decorations().bubble(Seat(3)));
    EXPECT_EQ(game.decorations().bubble(Seat(3))->childItems().size(), 1);
    EXPECT_EQ(rig.hover({}), Cursor::Watcher);
    rig.click({});
    EXPECT_FALSE(game.decorations().bubble(Seat(3)));
    EXPECT_THAT(game.events, IsEmpty());

    rig.ctrlPress(kThirdTag);
    EXPECT_EQ(rig.shell.ended, "");
    rig.ctrlPress(kFourthTag);
    EXPECT_EQ(rig.shell.ended, "rejoinAsPlayer bob");
}

TEST(Decorations, ABubbleHasAtMostFourRows) {
    const QString word(26, u'a');
    EXPECT_THAT(bubbleRows("ten letter " + word), ElementsAre("ten letter " + word));
    EXPECT_THAT(bubbleRows(word.first(25) + " end"), ElementsAre(word.first(25), " end"));
    EXPECT_THAT(bubbleRows(QStringList(5, word).join(u' ')),
                ElementsAre(word, ' ' + word, ' ' + word, ' ' + word + ' ' + word));
}

// Thai and Chinese write no blanks between their words: without a rule of their own, such a line is one row, as wide
// as the table or wider.
TEST(Decorations, ALongRowWithoutABlankEndsWhereALineMayBreakOrBetweenCharacters) {
    const QString han(60, u'漢'), latin(60, u'a'), grinning = QStringLiteral("😀").repeated(30);
    const QString marked = QString(24, u'a') + QStringLiteral("e\u0301") + QString(40, u'a');
    EXPECT_THAT(bubbleRows(han), ElementsAre(han.first(25), han.sliced(25, 25), han.sliced(50)));
    EXPECT_THAT(bubbleRows(latin), ElementsAre(latin.first(25), latin.sliced(25)));
    EXPECT_THAT(bubbleRows(grinning), ElementsAre(grinning.first(26), grinning.sliced(26)));
    EXPECT_THAT(bubbleRows(marked), ElementsAre(marked.first(26), marked.sliced(26)));
    EXPECT_THAT(bubbleRows(latin + " end"), ElementsAre(latin.first(25), latin.sliced(25), " end"));
    const QString longer = latin.repeated(2);
    EXPECT_THAT(bubbleRows(longer),
                ElementsAre(longer.first(25), longer.sliced(25, 25), longer.sliced(50, 25), longer.sliced(75)));
}

// Fifty ideographs or Hangul syllables are as wide as ninety Latin letters: a row wider than fifty of the font's
// average letters ends where a line may break, as a longer one does. Latin keeps its rows of up to fifty.
TEST(Decorations, ARowWiderThanFiftyLettersEndsWhereALineMayBreak) {
    const QString han(50, u'漢'), hangul(50, u'한'), latin(50, u'a'), word(26, u'a'), wide(50, u'W');
    const QString sentence = QString(40, u'한') + QStringLiteral(" 끝");
    const QString afterLatin = QStringLiteral("gg ") + QString(40, u'漢');
    const QString mixed = QStringLiteral("Velmora漢字").repeated(4);
    const QString shortHan(20, u'漢');
    const struct {
        QString text;
        QStringList rows;
    } cases[] = {
        {han, {han.first(25), han.sliced(25)}},
        {hangul, {hangul.first(25), hangul.sliced(25)}},
        {han + QStringLiteral("終"), {han.first(25), han.sliced(25) + QStringLiteral("終")}},
        {sentence, {sentence.first(25), sentence.sliced(25)}},
        {afterLatin, {afterLatin.first(25), afterLatin.sliced(25)}},
        {shortHan, {shortHan}},
        {mixed, {mixed}},
        {latin, {latin}},
        // Wider than fifty average letters, but a word: nowhere may a line break in it.
        {wide, {wide}},
        {"ten letter " + word, {"ten letter " + word}},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(bubbleRows(text), rows) << text.toStdString();
}

}  // namespace
}  // namespace velmora::test
