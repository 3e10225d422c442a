#include "server/log/log_writer.h"

#include <QRegularExpression>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include "server/log/qt_messages.h"

namespace velmora::test {
namespace {

using server::LogWriter;

/// The log's pipe, and its reader.
class LogPipe : public testing::Test {
protected:
    LogPipe() { EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0); }
    ~LogPipe() override {
        closeReader();
        close(ends[1]);
    }

    /// As small as the kernel makes one, so that a few lines fill it.
    void shrink() { EXPECT_GT(fcntl(ends[1], F_SETPIPE_SZ, 4096), 0); }

    void closeReader() {
        if (ends[0] >= 0) close(std::exchange(ends[0], -1));
    }

    /// All that the writer has written, until it has written nothing for a while.
    QStringList readLines(Millis quiet = 500ms) {
        std::string text;
        pollfd wait{.fd = ends[0], .events = POLLIN, .revents = 0};
        while (poll(&wait, 1, static_cast<int>(quiet.count())) > 0) {
            char buffer[65536];
            const ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return QString::fromStdString(text).split('\n', Qt::SkipEmptyParts);
    }

    int ends[2] = {-1, -1};
};

QString numbered(int i) {
    return QString("line %1 ").arg(i) + QString(90, 'x');
}

TEST_F(LogPipe, WritesEachLineWholeAndInOrderAndAllThatIsQueuedAtTheStop) {
    LogWriter writer(ends[1]);
    writer.write("first\nsecond\r");
    for (int i = 0; i < 30; ++i) writer.write(numbered(i));
    writer.stop();
    const QStringList lines = readLines(0ms);
    ASSERT_EQ(lines.size(), 31);
    EXPECT_EQ(lines[0], "first?second?");
    for (int i = 0; i < 30; ++i) EXPECT_EQ(lines[i + 1], numbered(i));
    EXPECT_EQ(writer.lost(), 0u);
}

TEST_F(LogPipe, AReaderThatStallsCostsLinesCountedByALineWhereTheyWereLost) {
    shrink();
    LogWriter writer(ends[1], 2000);
    // Nobody reads until all are written: a caller that waited for room would wait for ever.
    for (int i = 0; i < 500; ++i) writer.write(numbered(i));
    const std::uint64_t lost = writer.lost();
    EXPECT_GT(lost, 400u) << "dropped, not waited for";

    // Each line in its place, and each run of lost ones counted where it was: after the lines queued before it, before
    // those queued after.
    const QStringList lines = readLines();
    static const QRegularExpression kLost("^\\S+ Lost (\\d+) lines? of the log, which it could not take$");
    std::uint64_t next = 0, told = 0;
    for (const QString& line : lines) {
        if (const auto said = kLost.match(line); said.hasMatch()) {
            next += said.captured(1).toULongLong();
            told += said.captured(1).toULongLong();
        } else {
            ASSERT_EQ(line.toStdString(), numbered(static_cast<int>(next)).toStdString());
            ++next;
        }
    }
    EXPECT_GT(told, 0u);
    EXPECT_EQ(told, lost);
    EXPECT_EQ(next, 500u) << "every line written or counted";

    // Taken again: nothing more is lost.
    writer.write("later");
    EXPECT_THAT(readLines(), testing::ElementsAre("later"));
    EXPECT_EQ(writer.lost(), lost);
}

// With a day to finish, a stop that waited for the gone reader to take the lines would not end.
TEST_F(LogPipe, AReaderThatHasGoneCostsTheLinesAndNothingElse) {
    closeReader();
    LogWriter writer(ends[1]);
    for (int i = 0; i < 20; ++i) {
        writer.write(numbered(i));
        std::this_thread::sleep_for(1ms);
    }
    writer.stop(24h);
    EXPECT_EQ(writer.lost(), 20u);
}

// A stop gives the queue its time: a reader who comes back meanwhile takes every line. One who does not costs the
// lines, and the stop ends with its time.
TEST_F(LogPipe, AStopWhileTheReaderStallsWaitsForItOnlyForItsTime) {
    shrink();
    {
        LogWriter writer(ends[1]);
        for (int i = 0; i < 200; ++i) writer.write(numbered(i));
        std::thread stopping([&] { writer.stop(24h); });
        // The first line that is dropped is the first written after the stop began; only then is the pipe read.
        while (writer.lost() == 0) writer.write("before the stop");
        const QStringList lines = readLines();
        stopping.join();
        ASSERT_GE(lines.size(), 200);
        for (int i = 0; i < 200; ++i) EXPECT_EQ(lines[i], numbered(i));
        EXPECT_THAT(lines.mid(200), testing::Each(QString("before the stop")));
        EXPECT_EQ(writer.lost(), 1u);
    }
    LogWriter writer(ends[1]);
    for (int i = 0; i < 200; ++i) writer.write(numbered(i));
    writer.stop(300ms);
    EXPECT_GT(writer.lost(), 100u);
    writer.write("after the stop");
    EXPECT_EQ(readLines().filter("after the stop").size(), 0);
}

// The server's stop and the end of its program may stop the log at once: both return once its thread has ended, and
// the one with the shorter time hastens the other, which waits for a reader that stalls.
TEST_F(LogPipe, StopsFromTwoThreadsAtOnceBothReturn) {
    shrink();
    LogWriter writer(ends[1]);
    for (int i = 0; i < 200; ++i) writer.write(numbered(i));
    std::thread patient([&] { writer.stop(24h); });
    while (writer.lost() == 0) writer.write("before the stop");
    writer.stop(0ms);
    patient.join();
    EXPECT_GT(writer.lost(), 100u);
}

TEST(QtMessages, AreOneCleanLineOfTheirKind) {
    EXPECT_EQ(server::QtMessages::line(QtWarningMsg,
                                       "Unable to free statement: ERROR:  current transaction is aborted\n\nnext\r\n"),
              "Qt warns: Unable to free statement: ERROR:  current transaction is aborted next");
    EXPECT_EQ(server::QtMessages::line(QtDebugMsg, QString("a") + QChar(0x202E) + "b"), "Qt says: a?b");
    EXPECT_EQ(server::QtMessages::line(QtCriticalMsg, "gone"), "Qt fails: gone");
}

}  // namespace
}  // namespace velmora::test
