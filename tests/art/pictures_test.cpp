/*
 * Loads the client's pictures through Assets and checks that they can be drawn, are not blank,
 * have the sizes relied on and do not repeat within a family. Families of file names are mostly
 * built by paths() from a pattern and lists of values, and the card sets are read from their
 * catalogue. While a test runs, messages from Qt count as failures, so a picture that loads with a
 * complaint is caught too.
 */
#include <QFile>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

#include "core/countries.h"
#include "platform/assets.h"
#include "support/fakes/asset_root.h"
#include "support/printers.h"

namespace velmora {
namespace {

// Both ends are included.
QStringList numbers(int first, int last) {
    QStringList texts;
    for (int number = first; number <= last; ++number) texts << QString::number(number);
    return texts;
}

/// Every way of filling a pattern's %1, %2 ... from the lists.
QStringList paths(const QString& pattern, std::initializer_list<QStringList> choices) {
    QStringList filled{pattern};
    for (const QStringList& choice : choices) {
        // The exchange hands the loop the old list and leaves an empty one to fill. Since arg()
        // replaces the lowest marker left, the lists must stand in the order of the markers. Five
        // names and the endings "" and "_d" give ten paths.
        for (const QString& partly : std::exchange(filled, {})) {
            for (const QString& value : choice) filled << partly.arg(value);
        }
    }
    return filled;
}

// A picture of one single colour counts as blank. So does one without any pixels, which is how a
// picture that failed to load is noticed.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
        }
    }
    return true;
}

class Pictures : public testing::Test {
protected:
    // Qt only warns of what it cannot draw.
    void SetUp() override {
        // The handler is a plain function pointer, so the lambda can capture nothing. It ignores
        // the message type, and even a debug message fails the test.
        earlierHandler_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { ADD_FAILURE() << text.toStdString(); });
    }
    // The handler is global to the process and would otherwise go on failing later tests.
    void TearDown() override { qInstallMessageHandler(earlierHandler_); }

    QImage shown(const QString& path) { return assets_.picture(path, assets_.size(path).toSize()).toImage(); }

    /// With `size` for the families whose size a layout or a hit test relies on.
    void expectDrawn(const QStringList& family, std::optional<QSize> size = {}) {
        for (const QString& path : family) {
            const QImage image = shown(path);
            EXPECT_FALSE(isBlank(image)) << path.toStdString();
            // Without a given size the image is compared with itself, which passes.
            EXPECT_TRUE(image.size() == size.value_or(image.size())) << path.toStdString();
        }
    }

    // Pictures are compared by content, and only within the one family: the same picture in two
    // calls goes unnoticed.
    void expectDrawnAndDistinct(const QStringList& family, std::optional<QSize> size = {}) {
        expectDrawn(family, size);
        QList<QImage> seen;
        for (const QString& path : family) {
            EXPECT_FALSE(seen.contains(shown(path))) << path.toStdString() << " repeats another picture";
            seen << shown(path);
        }
    }

    Assets assets_{test::assetRoot()};

private:
    QtMessageHandler earlierHandler_ = nullptr;
};

TEST_F(Pictures, BothSkinsHaveTheirRoomChairsAndPeople) {
    // The first skin lies directly in files/skins, hence the empty name; the other has a folder of
    // its own, with the slash included.
    const QStringList skins{"", "olvast/"};
    expectDrawnAndDistinct(paths("files/skins/%1interface_1.gif", {skins}));
    expectDrawn(paths("files/skins/%1%2/%3.png", {skins, {"0"}, numbers(0, 6)}));
    for (const QString& place : numbers(0, 6)) {
        // Ten pictures for each place, five from folder 1 and five from folder 2, must all differ.
        // Different places may share pictures.
        expectDrawnAndDistinct(paths("files/skins/%1/%2/%3.png", {{"1", "2"}, {place}, numbers(0, 4)}));
        expectDrawnAndDistinct(paths("files/skins/olvast/1/%1/%2.png", {{place}, numbers(0, 4)}));
    }
    // Only these three places are looked for in this folder, and repeats among them are accepted.
    expectDrawn(paths("files/skins/olvast/2/%1/%2.png", {{"0", "1", "4"}, numbers(0, 4)}));
}

TEST_F(Pictures, TheShellHasItsIcons) {
    expectDrawnAndDistinct(paths("files/no_img%1.gif", {numbers(0, 2)}), QSize(100, 120));
    expectDrawnAndDistinct(paths("files/user_information_0%1.gif", {numbers(1, 3)}), QSize(5, 130));
    expectDrawnAndDistinct(paths("files/RES/t%1.png", {numbers(0, 11)}), QSize(58, 19));
    expectDrawnAndDistinct(paths("files/emote/%1.jpg", {numbers(0, 74)}), QSize(16, 16));
    expectDrawnAndDistinct(
        paths("files/RES/%1%2.jpg", {{"add_user", "chat_off", "chat_on", "kick", "profile"}, {"", "_d"}}));
    expectDrawnAndDistinct(
        paths("icons/cursors/%1.png", {{"3dwarrow", "HAND1", "CURSOR3", "HAND3", "closehand1", "pointerw"}}));
    expectDrawnAndDistinct(paths("files/builtin/%1.svg", {{"VelmoraIco", "eyeo", "eyec", "tour", "padlock"}}));
    expectDrawnAndDistinct(paths(
        "files/online/%1.gif",
        {{"close", "open", "st_back", "sp_pointer", "Rooms/General Room", "Rooms/Language", "Rooms/Tournaments"}}));
    expectDrawnAndDistinct(paths("files/%1", {{"frame.gif", "add_friend.gif", "sound0.png", "sound1.png",
                                               "RES/menu.gif", "RES/pause.jpg", "RES/send.jpg", "pc/st_back_pc.gif"}}));
    EXPECT_EQ(shown("files/frame.gif").pixelColor(55, 65).alpha(), 0) << "the frame lies over the avatar";
}

TEST_F(Pictures, EveryCountryHasAFlag) {
    // The country's name is the file's name as it stands, so a renamed country needs its flag
    // renamed too. Flags are not compared with one another.
    for (const char* country : countryNames()) expectDrawn({QString("files/flags/%1.gif").arg(country)}, QSize(30, 20));
}

TEST_F(Pictures, EverySetOfTheCardCatalogueIsWhole) {
    QFile file(test::assetRoot() + "/files/cards/config.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Reads one group of sets and stops at its closing tag, which leaves the reader in front of
    // the next group. Each child element becomes a list of the url attributes of its own children.
    const auto readSets = [&xml] {
        QList<QStringList> sets;
        xml.readNextStartElement();
        while (xml.readNextStartElement()) {
            sets.emplaceBack();
            // Skipping to the end of each picture's element is needed, as the next read would
            // otherwise meet that end tag and take it for the end of the set.
            for (; xml.readNextStartElement(); xml.skipCurrentElement()) {
                sets.back() << xml.attributes().value("url").toString();
            }
        }
        return sets;
    };
    xml.readNextStartElement();
    // The reader only goes forward, so the faces have to be read before the backs, as they stand
    // in the file.
    const QList<QStringList> faceSets = readSets();
    const QList<QStringList> backSets = readSets();
    ASSERT_GE(faceSets.size(), 2);
    ASSERT_GE(backSets.size(), 2);

    for (const QStringList& set : faceSets + backSets) expectDrawnAndDistinct(set, QSize(57, 80));
    for (const QStringList& set : faceSets) {
        QStringList ids;
        // Takes the fifth part of the path and cuts it at its first dot, so a/b/c/d/102.gif gives
        // 102.
        for (const QString& url : set) ids << url.section(u'/', 4, 4).section(u'.', 0, 0);
        // The order counts as well as the presence: 52 faces, thirteen in each of the four
        // hundreds, with no gap.
        EXPECT_EQ(ids, numbers(102, 114) + numbers(202, 214) + numbers(302, 314) + numbers(402, 414));
    }
}

TEST_F(Pictures, TheGamesHaveTheirSignsTilesAndPawns) {
    expectDrawnAndDistinct(paths("files/bid/%1.gif", {numbers(0, 8)}), QSize(24, 24));
    expectDrawnAndDistinct(paths("files/RES/%1.png", {{"UP", "DOWN", "OVER"}}), QSize(100, 40));

    // Four colours of 13 tiles and four more pictures make 56, which must all differ and share one
    // size.
    expectDrawnAndDistinct(
        paths("files/Okey/tiles/wood/%1/%2.gif", {{"black", "blue", "green", "red"}, numbers(1, 13)}) +
            paths("files/Okey/tiles/%1.gif", {{"wood/0", "wood/00", "wood/000", "_"}}),
        QSize(30, 42));
    expectDrawnAndDistinct(paths("files/Okey/%1.gif", {{"board", "up_player_t", "side_l", "side_r"}}));
    expectDrawnAndDistinct(paths("files/Okey/numbers/%1%2.gif", {numbers(1, 10), {"", "_"}}));

    expectDrawnAndDistinct(paths("files/nssc/board%1.gif", {numbers(1, 4)}), QSize(489, 489));
    // The Ludo board test renders the pawns at this size to read their hue at a fixed pixel.
    expectDrawnAndDistinct(paths("files/nssc/%1.gif", {{"p1", "p2", "p3", "p4", "star"}}), QSize(22, 22));
    expectDrawnAndDistinct(paths("files/backgammon/dice/1/%1%2.png", {{"", "_"}, numbers(1, 6)}), QSize(24, 24));
}

}  // namespace
}  // namespace velmora
