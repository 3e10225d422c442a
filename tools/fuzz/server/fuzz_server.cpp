// Drives the server's parser and tables with several clients, and checks every byte that it sends them.
//
// An input is a script. Each line is a letter, an optional count and, after a blank, some bytes:
//     a32 $c11|    ann sends the bytes 32 times; b to e are the other users, and s is a stranger
//     A            ann's connection drops, and she logs in again
//     t40          40 seconds pass

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "core/game_catalogue.h"
#include "core/log.h"
#include "server/accounts/sqlite_account_store.h"
#include "server/hall/game_server.h"
#include "support/manual_clock.h"

namespace velmora {
namespace {

constexpr std::array kUsers{"ann", "bob", "cat", "dan", "eve"};
constexpr int kMostRepeats = 200;

[[noreturn]] void fail(const QString& what) {
    std::cerr << what.toStdString() << '\n';
    std::abort();
}

/// Whether `text` is whole messages with known letters, and fields that are neither empty nor too wide.
bool isWellFormed(const QString& text, const protocol::Letters& game) {
    QStringList fields = text.split(protocol::kDelimiter);
    if (!fields.takeLast().isEmpty()) return false;
    while (!fields.isEmpty()) {
        QString letter = fields.takeFirst();
        const protocol::LetterTable& table = (letter == "$" ? game : protocol::shellLetters()).toClient;
        if (letter == "$" || letter == "*") {
            if (fields.isEmpty()) return false;
            letter = letter.remove(u'$') + fields.takeFirst();
        }
        if (!table.contains(letter)) return false;
        for (const int width : table.at(letter)) {
            const QString field = fields.isEmpty() ? QString() : fields.takeFirst();
            if (field.isEmpty() || field.size() > width) return false;
        }
    }
    return true;
}

class Run {
public:
    Run() {
        static const QByteArray kHash = server::PasswordHasher::hashNow("pw1", kEffort);
        for (const char* name : kUsers) store_.create({.name = name, .passwordHash = kHash}, {});
        for (std::size_t i = 0; i < peers_.size(); ++i) connect(i);
    }

    ~Run() {
        server_.shutDown();
        if (open_ != 0) fail("a connection was not closed exactly once");
    }

    void obey(const QByteArray& line) {
        if (line.isEmpty()) return;
        const qsizetype blank = line.contains(' ') ? line.indexOf(' ') : line.size();
        const int count = std::clamp(line.mid(1, blank - 1).toInt(), 1, kMostRepeats);
        if (const auto sender = std::string_view("abcdes").find(line[0]); sender != std::string_view::npos) {
            send(sender, line.mid(blank + 1).repeated(count));
        } else if (const auto lost = std::string_view("ABCDES").find(line[0]); lost != std::string_view::npos) {
            server_.disconnected(peers_[lost].id);
            connect(lost);
        } else if (line[0] == 't') {
            clock_.advance(count * 1s);
        }
    }

private:
    static constexpr auto kEffort = server::PasswordHasher::Effort::TrivialForTests;

    struct Peer {
        server::ClientId id = 0;
        QString sent;
    };

    void connect(std::size_t index) {
        ++open_;
        peers_[index].id = server_.connect({.address = QString::number(index),
                                            .send = [this](const QByteArray& bytes) { check(bytes); },
                                            .close = [this] { --open_; }});
        if (index < kUsers.size()) send(index, "A|" + QByteArray(kUsers[index]) + "|pw1|456|English|web1|2|");
    }

    void send(std::size_t index, const QByteArray& bytes) {
        peers_[index].sent += QString::fromLatin1(bytes);
        server_.receive(peers_[index].id, bytes);
    }

    /// A "$" message must fit a game that someone has named; a script seldom names more than one.
    void check(const QByteArray& bytes) const {
        const QString text = QString::fromUtf8(bytes);
        const auto fits = [&](const GameTitle& game) {
            const protocol::Letters* letters = protocol::gameLetters(game.title);
            const auto namedIt = [&](const Peer& peer) { return peer.sent.contains(game.title); };
            return letters && isWellFormed(text, *letters) && std::ranges::any_of(peers_, namedIt);
        };
        if (!isWellFormed(text, {}) && std::ranges::none_of(gameTitles(), fits)) fail("malformed: " + text);
    }

    TraceListener errors_{[](const QString& line, bool isError) {
        if (isError) fail(line);
    }};
    test::ManualClock clock_;
    server::SqliteAccountStore store_{server::SqliteAccountStore::kInMemory};
    server::PasswordHasher hasher_{kEffort, 0};
    server::GameServer server_{{}, store_, hasher_, clock_};
    std::array<Peer, kUsers.size() + 1> peers_;
    int open_ = 0;
};

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int count = *argc;
    static const auto* application = new QCoreApplication(count, *argv);  // Qt SQL needs one
    return application ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::Run run;
    const QByteArray script(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& line : script.split('\n')) run.obey(line);
    return 0;
}
