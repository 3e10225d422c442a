/*
 * Tests a SocketConnector by its callbacks and by what reaches the server. The first tests use a
 * fake transport, where the test itself decides when a connection is accepted, refused or
 * distrusted. The last one loads the real network plugin and talks to a QTcpServer on loopback,
 * waiting in Qt's event loop.
 */
#include "net/socket_connector.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include "net/ping.h"
#include "platform/plugins/plugin_network.h"
#include "support/fakes/asset_root.h"
#include "support/fakes/fake_transport.h"
#include "support/manual_clock.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora {
namespace {

const UserData kAnn{"ann", "secret", "English", "web1"};

struct Connector : testing::Test {
    test::FakeTransport server;
    SocketConnector connector{server};
};

TEST_F(Connector, LogsInOnceConnectedAndKeepsThePasswordOutOfTheTrace) {
    const test::TraceLog log;
    connector.connectToServ({"host", 1}, kAnn);
    // Sent while the connection is still pending: the text is dropped, not queued, so the list
    // below holds just the login and the goodbye.
    connector.sentDataToServ("too early");
    server.accept();
    connector.disconnectToServ();

    EXPECT_EQ(server.takeSent(), (QStringList{"A|ann|secret|456|English|web1|2|", "D|"}));
    EXPECT_FALSE(server.open());
    EXPECT_FALSE(log.lines.join(' ').contains("secret"));
}

TEST_F(Connector, AMessageWhoseConnectionFailedIsNotSentOnTheNext) {
    // The message waits for its connection and must die with it. The second connection then
    // carries the login alone, hence a size of 1.
    connector.connectAndSend("I|new", {"host", 1});
    server.refuse();
    connector.connectToServ({"host", 1}, kAnn);
    server.accept();
    EXPECT_EQ(server.takeSent().size(), 1);
}

TEST_F(Connector, ARefusedCertificateIsLoggedWithItsReason) {
    const test::TraceLog log;
    QString told;
    connector.on.refused = [&](const QString& why) { told = why; };
    connector.connectToServ({"games.example", 1}, kAnn);
    server.distrust("The certificate has expired");
    EXPECT_EQ(told, "The certificate has expired");
    // As an error, which the log shows without being asked for its traces.
    ASSERT_EQ(log.errors.size(), 1) << log.lines.join('\n').toStdString();
    EXPECT_TRUE(log.errors[0].endsWith("Refused the certificate of games.example: The certificate has expired"))
        << log.errors[0].toStdString();
}

TEST_F(Connector, APingAcrossTheMinuteIsMeasuredAndNotRepeatedWhileUnanswered) {
    test::ManualClock clock;
    Ping ping(connector, clock);
    // With empty user data no login goes out, which leaves the ping alone in takeSent().
    connector.connectToServ({"host", 1}, {});
    server.accept();

    clock.advance(56'900ms);
    ping.SendIndikatomer();
    clock.advance(250ms);
    ping.SendIndikatomer();
    // The echo comes 250 ms after 59900, at 150 of the next minute: 150 - 59900 is negative, and
    // adding 60000 gives 250.
    ping.echoed(59'900);
    EXPECT_EQ(server.takeSent(), QStringList{"J|59900|"});
    EXPECT_EQ(ping.last_ping_dif(), 250);
}

TEST(TcpConnector, HearsAllThatWasSentBeforeTheCloseAndThenARefusal) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const ServerData address{"127.0.0.1", server.serverPort()};
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        socket->write("S|\xD0");  // Half a letter.
        socket->flush();
        // The letter Я is D0 AF in UTF-8. Its second byte waits until the client has sent
        // something, so the decoder has to keep the first one between reads.
        QObject::connect(socket, &QTcpSocket::readyRead, [socket] {
            socket->write("\xAF|");
            // Qt still sends the pending bytes before it closes, so the text must be heard before
            // "closed".
            socket->disconnectFromHost();
        });
    });

    PluginNetwork transport(test::assetRoot() + "/extensions/Network.so");
    SocketConnector connector(transport);
    QString heard;
    connector.on.received = [&](const QString& text) { heard += text; };
    connector.on.closed = [&] { heard += " closed"; };
    connector.on.failed = [&] { heard += " failed"; };

    connector.connectToServ(address, kAnn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.endsWith("closed"); }, 60'000));
    server.close();
    connector.connectToServ(address, kAnn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.endsWith("failed"); }, 60'000));
    EXPECT_EQ(heard, "S|Я| closed failed");
}

}  // namespace
}  // namespace velmora
