/*
 * Checks how Assets finds pictures by name below its root folder, and what it logs when it can't.
 * Each test gets a fresh temporary folder with one drawing inside the root and one just outside,
 * so a path that escaped would find a real file.
 */
#include "platform/assets.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/trace_log.h"

namespace velmora {
namespace {

struct AssetFolder : testing::Test {
    AssetFolder() {
        QDir(folder.path()).mkpath("root/files");
        write("secret.svg");
        write("root/files/a.svg");
    }

    void write(const QString& path, const QByteArray& drawing = kDrawing) {
        QFile file(folder.filePath(path));
        file.open(QIODevice::WriteOnly);
        file.write(drawing);
    }

    static constexpr char kDrawing[] = R"(<svg width="20" height="10"><rect width="20" height="10" fill="red"/></svg>)";

    QTemporaryDir folder;
    // Takes its path from `folder`, so it has to be declared after it.
    Assets assets{folder.filePath("root")};
    test::TraceLog log;
};

TEST_F(AssetFolder, ADrawingServesItsNameUnlessThatFileIsThere) {
    EXPECT_EQ(assets.size("files/a.gif"), QSizeF(20, 10));
    // The last pixel of 60 by 30: it is red only if the 20 by 10 drawing is scaled up to fill the
    // whole picture.
    EXPECT_EQ(assets.picture("files/a.gif", {60, 30}).toImage().pixelColor(59, 29), QColor(Qt::red));

    QImage(4, 4, QImage::Format_RGB32).save(folder.filePath("root/files/a.jpg"));
    EXPECT_EQ(assets.size("files/a.jpg"), QSizeF(4, 4));

    // A picture of the same stem serves where there is no drawing, but never in place of one.
    write("root/files/d.svg");
    QImage(6, 3, QImage::Format_RGB32).save(folder.filePath("root/files/d.png"));
    QImage(8, 2, QImage::Format_RGB32).save(folder.filePath("root/files/c.png"));
    EXPECT_EQ(assets.size("files/d.gif"), QSizeF(20, 10));
    EXPECT_EQ(assets.size("files/c.gif"), QSizeF(8, 2));

    // A size that does not stand in plain numbers is the drawing's own reckoning.
    write("root/files/e.svg", R"(<svg viewBox="0 0 30 15"><rect width="30" height="15"/></svg>)");
    EXPECT_EQ(assets.size("files/e.gif"), QSizeF(30, 15));
}

TEST_F(AssetFolder, NoPathLeadsOutOfTheRootAndAMissingPictureIsLoggedOnce) {
    for (const QString& path : {QString("../secret.svg"), QString("files/../../secret.gif"),
                                folder.filePath("secret.svg"), "file:" + folder.filePath("secret.svg")}) {
        EXPECT_FALSE(assets.exists(path)) << path.toStdString();
    }
    EXPECT_TRUE(assets.picture("files/b.gif", {5, 5}).isNull());
    EXPECT_TRUE(assets.size("files/b.gif").isEmpty());
    // Two requests for the same missing file make one error, and the refused paths above add none.
    EXPECT_EQ(log.errors.size(), 1);

    // A drawing that breaks off after its size.
    write("root/files/f.svg", R"(<svg width="20" height="10"><rect width="20" height="10" fill="red")");
    EXPECT_TRUE(assets.picture("files/f.gif", {5, 5}).isNull());
    EXPECT_TRUE(assets.picture("files/f.gif", {6, 6}).isNull());
    // The size of 20 by 10 could still be read, but a broken drawing counts as missing altogether.
    // Its three requests add one error, which makes 2.
    EXPECT_TRUE(assets.size("files/f.gif").isEmpty());
    EXPECT_EQ(log.errors.size(), 2);
}

}  // namespace
}  // namespace velmora
