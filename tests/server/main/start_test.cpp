#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <optional>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <gmock/gmock.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <unistd.h>

#include "server/rig/peer.h"
#include "server/rig/test_authority.h"

namespace velmora::test {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using Tcp = asio::ip::tcp;
using testing::HasSubstr;
using testing::Not;

constexpr long kDay = 24 * 3600;

/// A self-signed certificate for localhost, valid from `from` to `until` seconds from now, and its key.
void writeCertificate(const QString& chain, const QString& key, long from, long until) {
    EVP_PKEY* pair = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASSERT_TRUE(pair && certificate);
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), from);
    X509_gmtime_adj(X509_getm_notAfter(certificate), until);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, pair);
    ASSERT_GT(X509_sign(certificate, pair, EVP_sha256()), 0);
    BIO* out = BIO_new_file(chain.toLocal8Bit().constData(), "w");
    ASSERT_EQ(PEM_write_bio_X509(out, certificate), 1);
    BIO_free(out);
    out = BIO_new_file(key.toLocal8Bit().constData(), "w");
    ASSERT_EQ(PEM_write_bio_PrivateKey(out, pair, nullptr, nullptr, 0, nullptr, nullptr), 1);
    BIO_free(out);
    X509_free(certificate);
    EVP_PKEY_free(pair);
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

/// The real program, started as an operator starts it, its log read line by line.
class Start : public testing::Test {
protected:
    Start() {
        chain = folder.filePath("fullchain.pem");
        key = folder.filePath("privkey.pem");
        openSslConfiguration = folder.filePath("openssl.cnf");
        database = folder.filePath("accounts");
    }
    ~Start() override {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished();
        }
    }

    void start(const QStringList& more = {}, const QStringList& prefix = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (namesOpenSslConfiguration || QFile::exists(openSslConfiguration)) {
            environment.insert("OPENSSL_CONF", openSslConfiguration);
        }
        // The user's data folder, where the default database is.
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        process.setProcessEnvironment(environment);
        QStringList arguments{"--port", "0", "--web-port", "0"};
        if (!database.isEmpty()) arguments += {"--database", database};
        arguments += more;
        if (prefix.isEmpty()) {
            process.start(SERVER_PROGRAM, arguments);
        } else {
            process.start(prefix.front(), prefix.mid(1) + QStringList{SERVER_PROGRAM} + arguments);
        }
    }

    /// Starts it with the certificate; its game port.
    quint16 startWithCertificate() {
        start({"--tls-cert", chain, "--tls-key", key});
        const QString game = waitFor("Listening on 127.0.0.1 port ");
        waitFor("Taking TLS");
        return game.section(' ', -1).toUShort();
    }

    /// Reads the log up to the line that holds `text`, and gives that line; what it read is kept in `said`.
    QString waitFor(const QString& text, std::chrono::seconds within = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < until) {
            if (!process.canReadLine() && !process.waitForReadyRead(100)) continue;
            while (process.canReadLine()) {
                const QString line = QString(process.readLine()).trimmed();
                said += line + '\n';
                if (line.contains(text)) return line;
            }
        }
        ADD_FAILURE() << "never said " << text.toStdString() << "; said:\n" << said.toStdString();
        return {};
    }

    /// Ends the start that fails, and gives what it said.
    std::string failure() {
        EXPECT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 1);
        return process.readAllStandardError().toStdString() + process.readAll().toStdString();
    }

    void hangUp() const { ::kill(static_cast<pid_t>(process.processId()), SIGHUP); }

    /// Whether a client that takes any certificate, and speaks only this version, makes its handshake.
    bool shakesHands(quint16 port, int version) {
        ssl::context context(ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(context.native_handle(), version);
        SSL_CTX_set_max_proto_version(context.native_handle(), version);
        ssl::stream<Tcp::socket> stream(loop, context);
        stream.next_layer().connect({asio::ip::address_v4::loopback(), port});
        std::optional<boost::system::error_code> result;
        stream.async_handshake(ssl::stream_base::client,
                               [&](const boost::system::error_code& error) { result = error; });
        EXPECT_TRUE(waitUntil(loop, [&] { return result.has_value(); }));
        return result && !*result;
    }

    std::vector<std::string> filesLeft() const {
        std::vector<std::string> names;
        for (const QString& name : QDir(folder.path()).entryList({"accounts*"}, QDir::AllEntries)) {
            names.push_back(name.toStdString());
        }
        return names;
    }

    asio::io_context loop;
    QTemporaryDir folder;
    QProcess process;
    QString said;
    QString chain, key, openSslConfiguration;
    bool namesOpenSslConfiguration = false;  ///< OPENSSL_CONF names the file even where it is not.
    QString database;                        ///< None: the default one, in the user's data folder.
};

TEST_F(Start, TellsTheCertificatesDatesAndWarnsOfOneThatEndsOrHasEnded) {
    const struct {
        long from, until;
        const char* warning;  ///< None: the line after the dates is not a warning.
    } cases[] = {
        {-kDay, 90 * kDay, nullptr},
        {-kDay, 10 * kDay, "Warning: the certificate of CN=localhost ends within 14 days, at "},
        {-2 * kDay, -kDay, "Warning: the certificate of CN=localhost ended at "},
        {kDay, 2 * kDay, "Warning: the certificate of CN=localhost is not valid until "},
    };
    for (const auto& [from, until, warning] : cases) {
        SCOPED_TRACE(until);
        writeCertificate(chain, key, from, until);
        said.clear();
        const quint16 port = startWithCertificate();
        const QString dates = waitFor("The certificate of CN=localhost is valid until ");
        const QDateTime end = QDateTime::fromString(dates.section(' ', -1), Qt::ISODate);
        EXPECT_NEAR(end.toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch() + until, 60) << dates.toStdString();
        if (warning) waitFor(warning);
        // Served all the same: a client that checks the dates turns it away, but the server does not.
        EXPECT_TRUE(shakesHands(port, TLS1_3_VERSION));
        process.terminate();
        process.waitForFinished();
        said += process.readAll();
        if (!warning) {
            EXPECT_THAT(said.toStdString(), Not(HasSubstr("Warning")));
        }
    }
}

TEST_F(Start, WarnsOnceAsTheCertificatesEndComesAndPassesWhileItRunsAndTellsTheDatesOfARenewedOne) {
    // Its end comes near some seconds after the start, and after it is read again: told at the start, the warning would
    // come before that.
    writeCertificate(chain, key, -kDay, 14 * kDay + 10);
    startWithCertificate();
    waitFor("The certificate of CN=localhost is valid until ");
    hangUp();
    waitFor("Read the certificate again from " + chain);
    EXPECT_THAT(said.toStdString(), Not(HasSubstr("Warning"))) << "told at the start";
    waitFor("Warning: the certificate of CN=localhost ends within 14 days, at ", std::chrono::seconds(60));

    writeCertificate(chain, key, -kDay, 3);
    hangUp();
    waitFor("Read the certificate again from " + chain);
    waitFor("Warning: the certificate of CN=localhost ends within 14 days");
    const QString ended = waitFor("Warning: the certificate of CN=localhost ended at ");
    EXPECT_THAT(ended.toStdString(), testing::EndsWith(", and is served until it is renewed"));

    // The renewal: read again, its dates told, and no word more of the one that ended.
    writeCertificate(chain, key, -kDay, 90 * kDay);
    hangUp();
    waitFor("Read the certificate again from " + chain);
    waitFor("The certificate of CN=localhost is valid until ");
    writeCertificate(chain, key, -2 * kDay, -kDay);
    hangUp();
    waitFor("Read the certificate again from " + chain);
    waitFor("Warning: the certificate of CN=localhost ended at ");
    process.terminate();
    process.waitForFinished();
    said += process.readAll();
    EXPECT_EQ(said.count("ended at"), 2) << said.toStdString();
    EXPECT_EQ(said.count("ends within"), 2) << said.toStdString();
}

TEST_F(Start, ReadsTheOpenSslSectionAgainOnHangUpAndNamesTheSettingThatItRefuses) {
    writeCertificate(chain, key, -kDay, 90 * kDay);
    const auto section = [this](const QByteArray& settings) {
        writeFile(openSslConfiguration,
                  "openssl_conf = openssl_init\n[openssl_init]\nssl_conf = ssl_module\n[ssl_module]\n"
                  "velmora_server = velmora_server_tls\n[velmora_server_tls]\n" +
                      settings + "\n");
    };
    section("BogusSetting = 1");
    start({"--tls-cert", chain, "--tls-key", key});
    EXPECT_THAT(failure(), HasSubstr("the OpenSSL configuration's section velmora_server cannot be applied: OpenSSL "
                                     "has no setting BogusSetting"));
    section("MinProtocol = TLS1.3");
    start({"--tls-cert", chain, "--tls-key", key});
    EXPECT_THAT(failure(), HasSubstr("OpenSSL does not take the setting MinProtocol = TLS1.3"));

    section("MinProtocol = TLSv1.2");
    const quint16 port = startWithCertificate();
    EXPECT_TRUE(shakesHands(port, TLS1_2_VERSION));

    section("MinProtocol = TLSv1.3");
    hangUp();
    waitFor("Read the certificate again from " + chain);
    EXPECT_FALSE(shakesHands(port, TLS1_2_VERSION));
    EXPECT_TRUE(shakesHands(port, TLS1_3_VERSION));

    // Refused, the section in use stays, and the log says so rather than that it read the certificate again.
    section("MinProtocol = TLSv1.2\nBogusSetting = 1");
    hangUp();
    const QString kept = waitFor("Kept the certificate in use: ");
    EXPECT_THAT(kept.toStdString(), HasSubstr("OpenSSL has no setting BogusSetting"));
    EXPECT_FALSE(shakesHands(port, TLS1_2_VERSION));
    EXPECT_TRUE(shakesHands(port, TLS1_3_VERSION));

    // A file moved away may have held a section: the one in use stays, and no reload is logged.
    const QString moved = folder.filePath("openssl.cnf.old");
    ASSERT_TRUE(QFile::rename(openSslConfiguration, moved));
    namesOpenSslConfiguration = true;
    hangUp();
    const std::string missing = "cannot read " + openSslConfiguration.toStdString() + ": No such file or directory";
    EXPECT_THAT(waitFor("Kept the certificate in use: ").toStdString(), HasSubstr(missing));
    EXPECT_FALSE(shakesHands(port, TLS1_2_VERSION));
    EXPECT_TRUE(shakesHands(port, TLS1_3_VERSION));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished());
    said += process.readAll();
    EXPECT_EQ(said.count("Read the certificate again"), 1) << said.toStdString();

    // At the start, as one that cannot be read.
    start({"--tls-cert", chain, "--tls-key", key});
    EXPECT_THAT(failure(),
                HasSubstr("the OpenSSL configuration's section velmora_server cannot be applied: " + missing + "\n"));
}

TEST_F(Start, OnHangUpKeepsTheOpenSslSectionInUseWhenTheFileNoLongerHasIt) {
    writeCertificate(chain, key, -kDay, 90 * kDay);
    const QByteArray modules = "openssl_conf = openssl_init\n[openssl_init]\nssl_conf = ssl_module\n[ssl_module]\n";
    const QByteArray names = modules + "velmora_server = velmora_server_tls\n";
    writeFile(openSslConfiguration, names + "[velmora_server_tls]\nMinProtocol = TLSv1.3\n");
    const quint16 port = startWithCertificate();
    ASSERT_FALSE(shakesHands(port, TLS1_2_VERSION));

    const std::string file = openSslConfiguration.toStdString();
    const std::pair<QByteArray, std::string> cases[] = {
        {"", file + " no longer has it"},  // emptied, as a file is for a moment when it is written again
        {modules, file + " no longer has it"},
        {names, "the section velmora_server_tls is not in " + file},
        // Its header written, and nothing under it yet.
        {names + "[velmora_server_tls]\n", "the section velmora_server_tls in " + file + " no longer has settings"},
    };
    for (const auto& [text, why] : cases) {
        writeFile(openSslConfiguration, text);
        hangUp();
        EXPECT_THAT(waitFor("Kept the certificate in use: ").toStdString(),
                    HasSubstr("the OpenSSL configuration's section velmora_server cannot be applied: " + why));
        EXPECT_FALSE(shakesHands(port, TLS1_2_VERSION)) << why;
        EXPECT_TRUE(shakesHands(port, TLS1_3_VERSION)) << why;
    }
    process.terminate();
    ASSERT_TRUE(process.waitForFinished());
    said += process.readAll();
    EXPECT_EQ(said.count("Read the certificate again"), 0) << said.toStdString();
}

/// The start as a user who is not root, as whom a file that only its owner may write cannot be written, nor a low
/// port taken: the program through setpriv, when the tests run as root. Empty when they already run as a plain user.
QStringList asPlainUser(const QTemporaryDir& folder) {
    if (::geteuid() != 0) return {};
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther);
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

/// Whether the program could not be started as the plain user: then it says nothing of its own.
bool notStarted(const QProcess& process) {
    return process.error() == QProcess::FailedToStart || process.exitCode() == 126 || process.exitCode() == 127;
}

TEST_F(Start, WarnsOfTrustedProxiesThatAreEverybody) {
    start({"--trusted-proxy", "127.0.0.1", "--trusted-proxy", "0.0.0.0/0", "--trusted-proxy", "::/0"});
    waitFor("Listening on 127.0.0.1 web port");
    EXPECT_THAT(waitFor("Warning: ").toStdString(),
                testing::EndsWith(" Warning: --trusted-proxy 0.0.0.0/0 trusts every IPv4 address, and any client may "
                                  "pass for whom it likes"));
    EXPECT_THAT(waitFor("Warning: ").toStdString(),
                testing::EndsWith(" Warning: --trusted-proxy ::/0 trusts every address, and any client may pass for "
                                  "whom it likes"));
}

TEST_F(Start, SaysTheRealReasonThatItCannotStart) {
    writeFile(folder.filePath("letter.txt"), "Dear Ann,\n");
    writeFile(folder.filePath("file"), "");
    writeCertificate(chain, key, -kDay, 90 * kDay);
    const std::pair<QStringList, std::string> cases[] = {
        {{"--database", folder.filePath("letter.txt")},
         "cannot open the database " + folder.filePath("letter.txt").toStdString() + ": file is not a database"},
        {{"--database", "postgresql://ann:open-sesame@bad host/x?password=open-sesame&sslmode=disable"},
         "not a database address: postgresql://ann@bad host/x?password=&sslmode=disable"},
        {{"--database", "postgresql://velmora:open-sesame@2027@127.0.0.1:1/velmora"},
         "not a database address: postgresql://velmora@127.0.0.1:1/velmora: an @ in the user name or the password is "
         "written %40"},
        {{"--database", "postgresql://vel@mora:open-sesame@127.0.0.1:1/velmora"},
         "not a database address: postgresql://vel@mora@127.0.0.1:1/velmora: an @ in the user name or the password is "
         "written %40"},
        {{"--unrated", folder.filePath("file/unrated")},
         "cannot make the folder " + folder.filePath("file/unrated").toStdString() + ": Not a directory"},
        {{"--tls-cert", folder.path(), "--tls-key", key},
         "cannot read the certificate " + folder.path().toStdString() + ": it is a folder"},
        {{"--tls-cert", chain, "--tls-key", folder.path()},
         "cannot read the key " + folder.path().toStdString() + ": it is a folder"},
        {{"--proxy-field", "x-real-ip"}, "--proxy-field takes x-forwarded-for or forwarded, not x-real-ip"},
    };
    for (const auto& [arguments, complaint] : cases) {
        start(arguments);
        const std::string told = failure();
        EXPECT_THAT(told, HasSubstr("velmora-server: " + complaint + "\n"));
        EXPECT_THAT(told, Not(HasSubstr("open-sesame")));
        EXPECT_THAT(told, Not(HasSubstr("no reason given")));
    }

    // A database that this user may read but not write: its own, or root's as a plain user.
    start();
    waitFor("Listening on 127.0.0.1 web port");
    process.terminate();
    ASSERT_TRUE(process.waitForFinished());
    QFile::setPermissions(database, QFile::ReadOwner | QFile::ReadOther);
    start({}, asPlainUser(folder));
    ASSERT_TRUE(process.waitForFinished()) << "started all the same";
    if (notStarted(process)) GTEST_SKIP() << "cannot start the program as a plain user here";
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(),
                HasSubstr(" the database " + database.toStdString() + ": attempt to write a readonly database\n"));

    // An OpenSSL configuration that this user may not read.
    writeFile(openSslConfiguration, "openssl_conf = openssl_init\n");
    QFile::setPermissions(openSslConfiguration, {});
    start({"--database", folder.filePath("new"), "--tls-cert", chain, "--tls-key", key}, asPlainUser(folder));
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(
        process.readAllStandardError().toStdString(),
        HasSubstr(" cannot be applied: cannot read " + openSslConfiguration.toStdString() + ": Permission denied\n"));
}

// What is neither a postgresql:// address nor a file's name is refused before anything is made, and what it holds,
// a password among it, is told nowhere.
TEST_F(Start, RefusesADatabaseOfAnotherFormAndMakesNothing) {
    const std::pair<QString, std::string> cases[] = {
        {"host=db.example password=SECRET99 dbname=velmora", "not PostgreSQL's keyword form"},
        {"  password = SECRET99", "not PostgreSQL's keyword form"},
        {"db.example password=SECRET99 dbname=velmora", "not PostgreSQL's keyword form"},
        {" postgresql://velmora:SECRET99@db/velmora", "with no blank before or after it"},
        {"accounts.sqlite ", "with no blank before or after it"},
        {"mysql://velmora:SECRET99@db.example/velmora", "no other kind of address"},
        {"postgresql:velmora:SECRET99@db", "no other kind of address"},
        {"postgresql:/velmora:SECRET99@db/velmora", "no other kind of address"},
        {"PostgreSQL://velmora:SECRET99@db/velmora", "no other kind of address"},
        {"postgresql//velmora@db/velmora", "no other kind of address"},
        {"data/velmora:SECRET99@db", "no other kind of address"},
    };
    process.setWorkingDirectory(folder.path());
    for (const auto& [given, complaint] : cases) {
        database = given;
        start();
        const std::string said = failure();
        EXPECT_THAT(said, HasSubstr("velmora-server: --database takes a postgresql:// address or the name of a file"));
        EXPECT_THAT(said, HasSubstr(complaint));
        EXPECT_THAT(said, Not(HasSubstr("SECRET99")));
        EXPECT_THAT(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                    testing::IsEmpty())
            << given.toStdString();
    }
}

TEST_F(Start, ThatFailsLeavesNoFileThatItMadeAndNamesThePortThatItCannotListenOn) {
    Tcp::acceptor taken(loop, {asio::ip::address_v4::loopback(), 0});
    const std::string busy = std::to_string(taken.local_endpoint().port());
    const QString port = QString::fromStdString(busy);
    const std::pair<QStringList, std::string> cases[] = {
        {{"--port", port}, "cannot listen on 127.0.0.1 game port " + busy + ": Address already in use"},
        {{"--web-port", port}, "cannot listen on 127.0.0.1 web port " + busy + ": Address already in use"},
        {{"--policy-port", port}, "cannot listen on 127.0.0.1 policy port " + busy + ": Address already in use"},
        // An address of the documentation's, which no machine here has.
        {{"--listen", "192.0.2.1"}, "cannot listen on 192.0.2.1 game port 0: Cannot assign requested address"},
        {{"--unrated", folder.filePath("unrated/a/b"), "--listen", "192.0.2.1"}, "cannot listen on 192.0.2.1"},
        // The database is made, and then the folder beside it cannot be.
        {{"--unrated", "/proc/velmora/unrated"}, "cannot make the folder /proc/velmora/unrated"},
    };
    for (const auto& [arguments, complaint] : cases) {
        start(arguments);
        EXPECT_THAT(failure(), HasSubstr("velmora-server: " + complaint));
        EXPECT_THAT(filesLeft(), testing::IsEmpty()) << arguments.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(folder.filePath("unrated")));
    }

    // The default database's folder is made by the start, and goes with it.
    database.clear();
    start({"--port", port});
    EXPECT_THAT(failure(), HasSubstr("game port " + busy));
    EXPECT_FALSE(QFile::exists(folder.filePath("data")));
    start();
    waitFor("Listening on 127.0.0.1 web port");
    EXPECT_TRUE(QFile::exists(folder.filePath("data/velmora-server/accounts.sqlite")));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished());
    database = folder.filePath("accounts");

    // What was there before the start stays.
    start();
    waitFor("Listening on 127.0.0.1 web port");
    process.terminate();
    ASSERT_TRUE(process.waitForFinished());
    const auto before = filesLeft();
    ASSERT_THAT(before, testing::Contains("accounts"));
    start({"--unrated", "/proc/velmora/unrated"});
    failure();
    EXPECT_EQ(filesLeft(), before);

    // A port that only root may take.
    QFile lowest("/proc/sys/net/ipv4/ip_unprivileged_port_start");
    if (lowest.open(QIODevice::ReadOnly) && lowest.readAll().trimmed().toInt() <= 80) {
        GTEST_SKIP() << "any user may take port 80 here";
    }
    start({"--port", "80", "--database", folder.filePath("new")}, asPlainUser(folder));
    ASSERT_TRUE(process.waitForFinished()) << "started all the same";
    if (notStarted(process)) GTEST_SKIP() << "cannot start the program as a plain user here";
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_THAT(process.readAllStandardError().toStdString(),
                HasSubstr("cannot listen on 127.0.0.1 game port 80: Permission denied"));
    EXPECT_FALSE(QFile::exists(folder.filePath("new")));
}

}  // namespace
}  // namespace velmora::test
