#include <QBuffer>
#include <QPainter>

#include "games/table/boxed_label.h"
#include "support/ui/later_typeface.h"
#include "tiny_game.h"
#include "ui/text_format.h"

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

/// The room around a drawn bubble.
constexpr int kMargin = 20;

/// A bubble as it is drawn on a clear ground, its origin at (`kMargin`, `kMargin`): with its emoticons' pictures, or
/// only what it paints itself.
QImage drawn(ChatBubble& bubble, bool withPictures) {
    QImage image((bubble.boundingRect().size() + QSizeF(2 * kMargin, 2 * kMargin)).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(kMargin, kMargin);
    bubble.paint(&painter, nullptr, nullptr);
    for (QGraphicsItem* picture : withPictures ? bubble.childItems() : QList<QGraphicsItem*>()) {
        painter.save();
        painter.translate(picture->pos());
        picture->paint(&painter, nullptr, nullptr);
        painter.restore();
    }
    return image;
}

// The typefaces of Tibetan and Myanmar stand far above and below the bubble's own: their rows make the bubble taller,
// so that their ink stays on the plate, clear of its edges, and off the pictures; a Latin bubble keeps its size. The
// tail ends the same way above the anchor, and nothing is drawn outside the bounding rectangle.
TEST(Decorations, ABubbleIsTallEnoughForTheInkOfItsRows) {
    const QString tibetan = QStringLiteral("བོད་སྐད་ བཀྲ་ཤིས་བདེ་ལེགས།"), myanmar = QStringLiteral("မြန်မာ စကား");
    // Rows of Latin, as tall as each other. A row ends at its first blank from the 26th character on.
    const QString latin = QStringLiteral("Good luck, everybody, glhf");
    const auto latinRows = [&](int rows) { return QStringList(rows, latin).join(u' '); };
    const struct {
        QString text;
        int rows;
        qsizetype pictures;
        std::optional<QSizeF> latinSize;
    } cases[] = {
        {"well played :)", 1, 1, QSizeF(89, 36)},
        {latinRows(4), 4, 0, QSizeF(147, 84)},
        {tibetan, 1, 0, {}},
        {myanmar, 1, 0, {}},
        {tibetan + " :)", 2, 1, {}},
        {myanmar + " :) " + tibetan, 1, 1, {}},
        {latin + ' ' + myanmar + " (clap) " + latin, 3, 1, {}},
    };
    World world;
    constexpr QPointF kAnchor{100, 200};
    std::optional<qreal> tip;
    for (const auto& [text, rows, pictures, latinSize] : cases) {
        SCOPED_TRACE(text.toStdString());
        ChatBubble bubble(world.assets, text, kAnchor, nullptr);
        const QRectF bounds = bubble.boundingRect().translated(kMargin, kMargin);
        ASSERT_EQ(bubbleRows(text).size(), rows);
        if (latinSize) {
            EXPECT_EQ(bubble.boundingRect().size(), *latinSize);
        } else {
            EXPECT_GT(bounds.height(),
                      ChatBubble(world.assets, latinRows(rows), kAnchor, nullptr).boundingRect().height());
        }

        const QImage image = drawn(bubble, true), bare = drawn(bubble, false);
        const auto plate = [&](int x, int y) { return bare.pixel(x, y) == kPlateColor.rgb(); };
        const auto ink = [&](int x, int y) { return qAlpha(bare.pixel(x, y)) > 0; };
        // The plate's first and last rows inside its outline, right of the tail and left of the rounded corner.
        const int left = kMargin + 6, right = int(bounds.right()) - 8, pastTail = kMargin + 24;
        int top = image.height(), bottom = -1;
        for (int x = pastTail; x < right; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (!plate(x, y)) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_EQ(top, kMargin + 1);
        int onEdges = 0, above = 0, below = 0;
        for (int x = left; x < right; ++x) {
            onEdges += !plate(x, top) + !plate(x, bottom);
            for (int y = 0; y < top - 1; ++y) above += ink(x, y);
            // Below the outline and its shadow there is only the tail.
            for (int y = bottom + 4; x >= pastTail && y < image.height(); ++y) below += ink(x, y);
        }
        EXPECT_EQ(onEdges, 0);
        EXPECT_EQ(above, 0);
        EXPECT_EQ(below, 0);

        int outside = 0, lowest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                outside += !bounds.contains(x + 0.5, y + 0.5) && qAlpha(image.pixel(x, y)) > 0;
                if (ink(x, y)) lowest = y;
            }
        }
        EXPECT_EQ(outside, 0);
        const qreal tipAbove = kAnchor.y() - (bubble.y() + lowest - kMargin);
        EXPECT_EQ(tipAbove, tip.value_or(tipAbove));
        tip = tipAbove;

        // Each picture lies on the plate, on the blanks that its row keeps for it, clear of every row's ink.
        ASSERT_EQ(bubble.childItems().size(), pictures);
        for (const QGraphicsItem* picture : bubble.childItems()) {
            const QRect place =
                picture->mapRectToParent(picture->boundingRect()).translated(kMargin, kMargin).toAlignedRect();
            int covered = 0;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) covered += !plate(x, y);
            }
            EXPECT_EQ(covered, 0);
        }
    }
}

// A typeface that comes later, as a web page's fallback does, draws a name wider or narrower than the first one: here
// Liberation Mono's bold under the name of the first family that the labels' font asks for. A plate measured before
// fits the name as one measured after it does.
TEST(Decorations, ALabelsPlateIsMeasuredAgainWhenATypefaceComes) {
    const QString name = "bob iiii";
    BoxedLabel label(nullptr);
    label.setText(name);
    const QRectF before = label.box();
    const qreal width = textWidth(tableFont(), name);

    LaterTypeface later("/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf", "Liberation Mono",
                        "Liberation Sans");
    later.add();
    ASSERT_GT(textWidth(tableFont(), name), 1.2 * width) << "the typeface was not taken";

    BoxedLabel measuredAfter(nullptr);
    measuredAfter.setText(name);
    EXPECT_GT(label.box().width(), before.width());
    EXPECT_EQ(label.box(), measuredAfter.box());
    EXPECT_EQ(label.boundingRect(), measuredAfter.boundingRect());
}

}  // namespace
}  // namespace velmora::test
