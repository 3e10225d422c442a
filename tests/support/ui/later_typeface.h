#pragma once

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace velmora::test {

/// A typeface that no font can find until it is added, as a web page's fallback is fetched when a text first needs it:
/// one of the system's under another name, by default DejaVu Sans Mono under a name of its own, whose letters are all
/// as wide as each other.
class LaterTypeface {
public:
    static constexpr auto kFamily = "VelmoraLaterMono";

    /// `to` is as long as `from`, so that no offset in the file moves.
    explicit LaterTypeface(QString file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                           QString from = "DejaVu Sans Mono", QString to = kFamily)
        : file_(std::move(file)), from_(std::move(from)), to_(std::move(to)) {}
    ~LaterTypeface() {
        if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
    }
    LaterTypeface(const LaterTypeface&) = delete;
    LaterTypeface& operator=(const LaterTypeface&) = delete;

    void add() {
        ASSERT_EQ(from_.size(), to_.size());
        QFile file(file_);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file_.toStdString() << " is missing";
        QByteArray bytes = file.readAll();
        const auto utf16 = [](const QString& name) {
            QByteArray bigEndian;
            for (const QChar unit : name) bigEndian.append(char(0)).append(char(unit.unicode()));
            return bigEndian;
        };
        bytes.replace(from_.toLatin1(), to_.toLatin1()).replace(utf16(from_), utf16(to_));
        id_ = QFontDatabase::addApplicationFontFromData(bytes);
        ASSERT_EQ(QFontDatabase::applicationFontFamilies(id_), QStringList(to_));
    }

private:
    QString file_, from_, to_;
    int id_ = -1;
};

}  // namespace velmora::test
