#include "server/rig/peer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora::test {

bool waitUntil(const std::function<bool()>& done) {
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(10'000);
    while (!done() && patience.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

Peer::Peer(quint16 port) {
    socket_.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket_.waitForConnected());
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void Peer::write(const std::string& text) {
    if (closed()) return;
    socket_.write(QByteArray::fromStdString(text));
    socket_.flush();
}

std::string Peer::heard() {
    static const QByteArray kEcho = "H|echo|";
    write("J|echo|");
    QByteArray bytes;
    EXPECT_TRUE(waitUntil([&] { return (bytes += socket_.readAll()).contains(kEcho) || closed(); }));
    return bytes.replace(kEcho, "").toStdString();
}

std::string Peer::ask(const std::string& text) {
    write(text);
    return heard();
}

std::string Peer::heardUntilClosed() {
    EXPECT_TRUE(waitUntil([this] { return closed(); }));
    return socket_.readAll().toStdString();
}

std::string registration(const std::string& name, const std::string& password) {
    return "IFirst|-|aaa@example.org|" + name + "|" + password + "|web1234567890123456|456|English|United Kingdom|1|";
}

std::string login(const std::string& name, const std::string& password) {
    return "A|" + name + "|" + password + "|456|English|web1234567890123456|2|";
}

}  // namespace velmora::test
