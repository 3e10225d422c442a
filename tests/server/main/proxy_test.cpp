#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <initializer_list>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gmock/gmock.h>

#include "server/accounts/limits.h"
#include "server/rig/peer.h"
#include "server/rig/test_authority.h"

namespace velmora::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kStreamModule = "/usr/lib/nginx/modules/ngx_stream_module.so";

/// The first port that the system hands out to whoever asks for any (as every server of the tests does).
quint16 firstEphemeralPort() {
    QFile range("/proc/sys/net/ipv4/ip_local_port_range");
    const quint16 first =
        range.open(QIODevice::ReadOnly) ? range.readAll().split('\t').value(0).trimmed().toUShort() : 0;
    return first > 2048 ? first : 32768;
}

/// Two loopback ports that nobody holds, and that differ: both are held until both are found. They lie below the
/// ports that the system hands out, so that no server of another test, started meanwhile on any port, takes one
/// before the proxy has it.
std::pair<quint16, quint16> freePorts() {
    asio::io_context loop;
    const quint16 below = firstEphemeralPort();
    std::vector<Tcp::acceptor> held;
    for (int tries = 0; held.size() < 2 && tries < 1000; ++tries) {
        const auto port = static_cast<quint16>(1024 + QRandomGenerator::global()->bounded(below - 1024));
        Tcp::acceptor acceptor(loop);
        boost::system::error_code error;
        acceptor.open(Tcp::v4(), error);
        if (!error) acceptor.bind({asio::ip::address_v4::loopback(), port}, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (!error) held.push_back(std::move(acceptor));
    }
    EXPECT_EQ(held.size(), 2u) << "no two free ports below " << below;
    if (held.size() < 2) return {};
    return {held[0].local_endpoint().port(), held[1].local_endpoint().port()};
}

/// The configurations of docs/server.md for a proxy (nginx, haproxy), in their order.
QStringList documentedConfigurations(const QString& proxy) {
    QFile docs(DOCS "/server.md");
    EXPECT_TRUE(docs.open(QIODevice::ReadOnly)) << docs.fileName().toStdString();
    const QRegularExpression kBlock("```" + proxy + "\n(.*?)```", QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (const auto& match : kBlock.globalMatch(QString::fromUtf8(docs.readAll()))) blocks << match.captured(1);
    return blocks;
}

/// `text` with `what` put in for `documented`, which must be there.
QString put(QString text, const QString& documented, const QString& what) {
    EXPECT_EQ(text.count(documented), 1) << documented.toStdString() << " is not once in:\n" << text.toStdString();
    return text.replace(documented, what);
}

/// Whether something listens on the loopback port.
bool listens(quint16 port) {
    asio::io_context probe;
    Tcp::socket socket(probe);
    boost::system::error_code error;
    socket.connect({asio::ip::address_v4::loopback(), port}, error);
    return !error;
}

/// The real server behind a real proxy, set up as docs/server.md says, all on loopback: the proxy serves https and the
/// page and passes on wss to the web port, and relays the game port with a PROXY header. Clients come from 127.0.0.2
/// and up; the proxy, run by the test as its own user with everything it writes in the test's folder, reaches the
/// server from 127.0.0.1, which the server trusts.
class BehindAProxy : public testing::Test {
protected:
    void TearDown() override {
        proxy.terminate();
        proxy.waitForFinished();
        server.terminate();
        server.waitForFinished();
    }

    void startServer(const QStringList& more = {}) {
        QDir().mkpath(folder.filePath("site"));
        QFile page(folder.filePath("site/index.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write("<html>velmora") > 0);
        page.close();
        server.start(SERVER_PROGRAM,
                     QStringList{"--port", "0", "--web-port", "0", "--database", folder.filePath("accounts"), "--web",
                                 folder.filePath("site"), "--tls-cert", TestAuthority::ours().certificateFile(),
                                 "--tls-key", TestAuthority::ours().keyFile(), "--trusted-proxy", "127.0.0.1"} +
                         more);
        const auto port = [this](const char* listening) {
            EXPECT_TRUE(waitUntil(loop, [this] { return server.canReadLine(); }));
            const QString line = server.readLine().trimmed();
            EXPECT_TRUE(line.contains(listening)) << line.toStdString();
            return line.section(' ', -1).toUShort();
        };
        gamePort = port("Listening on 127.0.0.1 port ");
        webPort = port("Listening on 127.0.0.1 web port ");
        // Once the server holds its own, which a port taken before might have been.
        std::tie(proxyWeb, proxyGame) = freePorts();
    }

    /// Starts the proxy, and waits until it listens on both ports.
    void startProxy(const QString& program, const QStringList& arguments) {
        proxy.setProcessChannelMode(QProcess::MergedChannels);
        proxy.start(program, arguments);
        ASSERT_TRUE(proxy.waitForStarted());
        for (const quint16 port : {proxyWeb, proxyGame}) {
            ASSERT_TRUE(waitUntil(loop, [&] { return listens(port); }))
                << program.toStdString() << " does not listen: " << proxy.readAll().toStdString();
        }
        // Not another that holds the port.
        ASSERT_EQ(proxy.state(), QProcess::Running) << proxy.readAll().toStdString();
    }

    /// That the server's log holds each of `lines`, once it has had time to.
    void expectLogged(std::initializer_list<const char*> lines) {
        for (const char* line : lines) EXPECT_TRUE(logs(line)) << line << " is not in:\n" << said.toStdString();
    }

    /// Whether a line of the server's log holds `text`, once it has had time to.
    bool logs(const QString& text) {
        waitUntil(loop, [&] {
            said += server.readAll();
            return said.contains(text);
        });
        return said.contains(text);
    }

    /// What a client at `from` hears when it sends `sent` to `port`, until the server closes the connection.
    std::string answer(quint16 port, Transport transport, const std::string& from, const std::string& sent,
                       Upgrade upgrade = {}) {
        Peer peer(loop, port, transport, std::move(upgrade), {.address = from});
        peer.write(sent);
        return peer.heardUntilClosed();
    }

    /// A client at `from` guesses at as many names as its address may, and is then locked out.
    void guessUntilLockedOut(quint16 port, Transport transport, const std::string& from, Upgrade upgrade = {}) {
        for (int i = 0; i < server::limits::kWrongPasswordsFromAddress; ++i) {
            ASSERT_EQ(answer(port, transport, from, login("x" + std::to_string(i)), upgrade), "B|") << i;
        }
        EXPECT_THAT(answer(port, transport, from, login("ann"), upgrade),
                    StartsWith("T|Too many wrong passwords from your address. Nobody can log in from it for 10 min."));
    }

    /// The page over https, to a browser at `from` that says in Forwarded whom it is for.
    http::response<http::string_body> fetch(const std::string& from, const std::string& forwarded = {}) {
        asio::io_context io;
        const auto trust = TestAuthority::ours().clientContext();
        asio::ssl::stream<Tcp::socket> stream(io, *trust);
        stream.next_layer().open(Tcp::v4());
        stream.next_layer().bind({asio::ip::make_address(from), 0});
        stream.next_layer().connect({asio::ip::address_v4::loopback(), proxyWeb});
        SSL_set_tlsext_host_name(stream.native_handle(), "localhost");
        stream.handshake(asio::ssl::stream_base::client);
        http::request<http::empty_body> request(http::verb::get, "/", 11);
        request.set(http::field::host, "localhost");
        request.set(http::field::connection, "close");
        if (!forwarded.empty()) request.set(http::field::forwarded, forwarded);
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        boost::system::error_code ignored;
        http::read(stream, buffer, response, ignored);
        return response;
    }

    std::string fetchPage(const std::string& from) { return fetch(from).body(); }

    QString lines(const QString& text) const {
        QStringList found = QString(said).split('\n').filter(text);
        return found.join('\n');
    }

    asio::io_context loop;
    QTemporaryDir folder;
    QProcess server;
    QProcess proxy;
    quint16 gamePort = 0, webPort = 0;
    quint16 proxyWeb = 0, proxyGame = 0;
    QString said;
};

/// nginx in front, its http and stream modules set up as docs/server.md says.
class BehindNginx : public BehindAProxy {
protected:
    void SetUp() override {
        const QString nginx = QStandardPaths::findExecutable("nginx", {"/usr/sbin", "/usr/bin"});
        // A machine set up by the project's scripts has both.
        ASSERT_FALSE(nginx.isEmpty()) << "nginx is not installed (scripts/packages.txt has it)";
        ASSERT_TRUE(QFile::exists(kStreamModule)) << kStreamModule << " is not installed (libnginx-mod-stream)";
        startServer();

        const QStringList documented = documentedConfigurations("nginx");
        ASSERT_EQ(documented.size(), 2);
        QString web = put(documented[0], "listen 443 ssl;", QString("listen 127.0.0.1:%1 ssl;").arg(proxyWeb));
        web = put(web, "127.0.0.1:12255", QString("127.0.0.1:%1").arg(webPort));
        web = put(web, "/etc/letsencrypt/live/play.example.org/fullchain.pem", TestAuthority::ours().certificateFile());
        web = put(web, "/etc/letsencrypt/live/play.example.org/privkey.pem", TestAuthority::ours().keyFile());
        QString stream = put(documented[1], "listen 12254;", QString("listen 127.0.0.1:%1;").arg(proxyGame));
        stream = put(stream, "127.0.0.1:12264", QString("127.0.0.1:%1").arg(gamePort));

        // An unprivileged nginx, in the foreground, with everything it writes in the test's folder.
        const QString prefix = folder.filePath("nginx");
        QDir().mkpath(prefix);
        QFile configuration(prefix + "/nginx.conf");
        ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write(QString("load_module %1;\n"
                                    "daemon off;\nmaster_process off;\nworker_processes 1;\npid %2/nginx.pid;\n"
                                    "events { worker_connections 1024; }\n"
                                    "http {\n access_log off;\n client_body_temp_path %2/body;\n"
                                    " proxy_temp_path %2/proxy;\n fastcgi_temp_path %2/fastcgi;\n"
                                    " uwsgi_temp_path %2/uwsgi;\n scgi_temp_path %2/scgi;\n%3}\n%4")
                                .arg(kStreamModule, prefix, web, stream)
                                .toUtf8());
        configuration.close();
        startProxy(nginx, {"-p", prefix + "/", "-c", prefix + "/nginx.conf", "-e", prefix + "/error.log"});
    }
};

/// HAProxy in front, set up as docs/server.md says: `option forwardfor` on the web port, the binary PROXY header on
/// the game port.
class BehindHaproxy : public BehindAProxy {
protected:
    /// Its configuration, with `option forwardfor` given as `instead` if that is not "".
    void startHaproxy(const QString& instead = {}) {
        const QString haproxy = QStandardPaths::findExecutable("haproxy", {"/usr/sbin", "/usr/bin"});
        ASSERT_FALSE(haproxy.isEmpty()) << "haproxy is not installed (scripts/packages.txt has it)";

        // HAProxy takes the certificate and its key from one file.
        const QString pem = folder.filePath("haproxy.pem");
        QFile both(pem);
        ASSERT_TRUE(both.open(QIODevice::WriteOnly));
        for (const QString& part : {TestAuthority::ours().certificateFile(), TestAuthority::ours().keyFile()}) {
            QFile file(part);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            both.write(file.readAll());
        }
        both.close();

        const QStringList documented = documentedConfigurations("haproxy");
        ASSERT_EQ(documented.size(), 1);
        QString set = put(documented[0], "bind :443 ssl crt /etc/haproxy/certs/play.example.org.pem",
                          QString("bind 127.0.0.1:%1 ssl crt %2").arg(proxyWeb).arg(pem));
        set = put(set, "127.0.0.1:12255", QString("127.0.0.1:%1").arg(webPort));
        set = put(set, "bind :12254", QString("bind 127.0.0.1:%1").arg(proxyGame));
        set = put(set, "127.0.0.1:12264", QString("127.0.0.1:%1").arg(gamePort));
        if (!instead.isEmpty()) set = put(set, "option forwardfor", instead);

        // In the foreground, with no user, chroot, socket or pid file of the system's.
        const QString path = folder.filePath("haproxy.cfg");
        QFile configuration(path);
        ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write(
            ("defaults\n    timeout connect 5s\n    timeout client 1m\n    timeout server 1m\n\n" + set).toUtf8());
        configuration.close();
        startProxy(haproxy, {"-db", "-f", path});
    }
};

TEST_F(BehindNginx, OnTheWebPortEachBrowserIsHimselfAndAForgedAddressCountsForNothing) {
    EXPECT_EQ(fetchPage("127.0.0.2"), "<html>velmora");
    ASSERT_EQ(answer(proxyWeb, Transport::SecureWebSocket, "127.0.0.3", registration("ann")), "M|0|");
    // Whatever a browser says of itself, nginx adds its address after it, and passes on the field that it does not
    // write as it came.
    guessUntilLockedOut(proxyWeb, Transport::SecureWebSocket, "127.0.0.2",
                        {.forwardedFor = "10.9.9.9", .forwarded = "for=10.9.9.7"});
    EXPECT_THAT(Peer(loop, proxyWeb, Transport::SecureWebSocket, {}, {.address = "127.0.0.3"}).ask(login("ann")),
                StartsWith("A|X|35|ann|"));
    // Past nginx, straight to the server: the field is a stranger's word.
    EXPECT_EQ(answer(webPort, Transport::WebSocket, "127.0.0.4", login("bob"), {.forwardedFor = "10.9.9.8"}), "B|");
    EXPECT_EQ(answer(webPort, Transport::WebSocket, "127.0.0.1", login("bob")), "") << "the proxy said nobody";

    expectLogged({"127.0.0.3 registered as ann", "127.0.0.2 failed to log in as x0: no such user",
                  "ann@127.0.0.3 logged in", "127.0.0.4 failed to log in as bob: no such user",
                  "127.0.0.1 was refused as a proxy: passed on a request without X-Forwarded-For"});
    EXPECT_EQ(lines("10.9.9."), "");
    EXPECT_EQ(lines("127.0.0.1 failed"), "");
}

TEST_F(BehindNginx, OnTheGamePortEachPlayerIsHimselfOverTlsAndPlainlyAndAForgedHeaderCountsForNothing) {
    ASSERT_EQ(answer(proxyGame, Transport::Tls, "127.0.0.3", registration("ann")), "M|0|");
    guessUntilLockedOut(proxyGame, Transport::Tcp, "127.0.0.2");
    EXPECT_THAT(Peer(loop, proxyGame, Transport::Tls, {}, {.address = "127.0.0.3"}).ask(login("ann")),
                StartsWith("A|X|35|ann|"));
    EXPECT_EQ(answer(gamePort, Transport::Tcp, "127.0.0.4", "PROXY TCP4 10.9.9.9 127.0.0.1 1 2\r\n" + login("bob")),
              "I|");
    EXPECT_EQ(answer(gamePort, Transport::Tcp, "127.0.0.1", login("bob")), "") << "the relay sent no header";

    expectLogged({"127.0.0.3 registered as ann", "127.0.0.2 failed to log in as x0: no such user",
                  "ann@127.0.0.3 logged in", "127.0.0.4 sent an unknown or oversized message",
                  "127.0.0.1 was refused as a proxy: sent no PROXY header"});
    EXPECT_EQ(lines("10.9.9."), "");
    EXPECT_EQ(lines("127.0.0.1 failed"), "");
}

TEST_F(BehindHaproxy, EachClientIsHimselfWhateverHeWritesInEitherField) {
    startServer();
    startHaproxy();
    EXPECT_EQ(fetchPage("127.0.0.2"), "<html>velmora");
    ASSERT_EQ(answer(proxyWeb, Transport::SecureWebSocket, "127.0.0.3", registration("ann")), "M|0|");
    // HAProxy adds a field of its own after those of the browser, and passes on Forwarded as it came.
    guessUntilLockedOut(proxyWeb, Transport::SecureWebSocket, "127.0.0.2",
                        {.forwardedFor = "10.9.9.9", .forwarded = "for=10.9.9.7"});
    EXPECT_THAT(Peer(loop, proxyWeb, Transport::SecureWebSocket, {}, {.address = "127.0.0.3"}).ask(login("ann")),
                StartsWith("A|X|35|ann|"));
    // The game port's relay sends the binary header, before TLS or the plain wire.
    EXPECT_EQ(answer(proxyGame, Transport::Tls, "127.0.0.4", login("bob")), "B|");
    EXPECT_EQ(answer(proxyGame, Transport::Tcp, "127.0.0.5", login("bob")), "B|");

    expectLogged({"127.0.0.3 registered as ann", "127.0.0.2 failed to log in as x0: no such user",
                  "ann@127.0.0.3 logged in", "127.0.0.4 failed to log in as bob: no such user",
                  "127.0.0.5 failed to log in as bob: no such user"});
    EXPECT_EQ(lines("10.9.9."), "");
    EXPECT_EQ(lines("127.0.0.1"), "");
}

TEST_F(BehindHaproxy, ThatWritesForwardedIsReadInThatFieldAloneAndAQuoteThatAClientLeftOpenIsRefused) {
    startServer({"--proxy-field", "forwarded"});
    // As HAProxy 2.6 writes it without `option forwarded`, which came later: a field of its own after the browser's.
    startHaproxy("http-request add-header Forwarded for=%[src]");
    guessUntilLockedOut(proxyWeb, Transport::SecureWebSocket, "127.0.0.2",
                        {.forwardedFor = "10.9.9.9", .forwarded = "for=10.9.9.7"});
    EXPECT_EQ(fetch("127.0.0.3", "for=\"10.9.9.6\";x=\"").result(), http::status::bad_gateway);
    expectLogged({"127.0.0.2 failed to log in as x0: no such user",
                  "127.0.0.1 was refused as a proxy: passed on a request whose Forwarded has a quote that "
                  "is not closed"});
    EXPECT_EQ(lines("10.9.9."), "");
}

}  // namespace
}  // namespace velmora::test
