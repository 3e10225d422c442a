#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "ludo_match.h"
#include "server/accounts/limits.h"
#include "server/accounts/postgres_account_store.h"
#include "server/hall/game_server.h"
#include "server/rig/peer.h"
#include "server/rig/scratch_database.h"
#include "server/wire/listeners.h"
#include "support/manual_clock.h"
#include "support/trace_log.h"

namespace velmora::test {
namespace {

using server::PostgresAccountStore;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A server on a database of its own, which the test takes away and gives back.
class DatabaseOutage : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("VELMORA_TEST_POSTGRES_CONTROL").isEmpty()) {
            GTEST_SKIP() << "VELMORA_TEST_POSTGRES_CONTROL gives no database server that a test may stop";
        }
        scratch.emplace();
        store = std::make_unique<PostgresAccountStore>(
            scratch->address(), [this](std::function<void()> answer) { boost::asio::post(loop, std::move(answer)); },
            [this](const QString& line) { storeLog << line; });
        server.emplace(server::Settings{}, *store, hasher, clock, [this](const QString& line) { serverLog << line; });
        listener.emplace(*server, loop, boost::asio::ip::address_v4::loopback(), 0);
        EXPECT_EQ(connect().ask(registration("ann")), "M|0|");
    }

    void TearDown() override {
        if (!scratch) return;
        listener.reset();
        server.reset();
        store.reset();
        EXPECT_THAT(trace.errors, IsEmpty());
    }

    Peer connect() { return {loop, listener->port()}; }

    /// A second of the server's time, in which it renews its lease, and the store's answers to what it asked.
    void aSecondPasses() {
        clock.advance(1s);
        EXPECT_TRUE(waitUntil(loop, [this] { return store->unanswered() == 0; }));
    }

    boost::asio::io_context loop;
    ManualClock clock;
    TraceLog trace;
    QStringList storeLog;
    QStringList serverLog;
    std::optional<ScratchDatabase> scratch;
    std::unique_ptr<PostgresAccountStore> store;
    server::PasswordHasher hasher{server::PasswordHasher::Effort::TrivialForTests, 0};
    std::optional<server::GameServer> server;
    std::optional<server::TcpListener> listener;
};

TEST_F(DatabaseOutage, IsNoWrongPasswordAndEndsAsTheDatabaseComesBack) {
    Peer ann = connect();
    EXPECT_THAT(ann.ask(login("ann")), StartsWith("A|"));
    // One more registration from this address would be the last that it may make for a while.
    for (int i = 2; i < server::limits::kRegistrations; ++i) {
        EXPECT_EQ(connect().ask(registration("player" + std::to_string(i))), "M|0|");
    }
    database("stop");
    // The first of them finds the database gone.
    for (int i = 0; i < 2 * server::limits::kRegistrations; ++i) {
        EXPECT_EQ(connect().ask(registration("bob")), "M|2|") << "from one address, try " << i;
    }
    EXPECT_EQ(ann.ask("S|pw1|pw2|pw2|"), "T|Please try again|");
    for (int i = 0; i < 2 * server::limits::kWrongPasswords; ++i) {
        EXPECT_EQ(connect().ask(login("ann")), "I|") << "the right password, from one address, try " << i;
    }
    aSecondPasses();
    ASSERT_EQ(storeLog.size(), 1) << "once as it begins, and that is all";
    EXPECT_THAT(storeLog[0].toStdString(), AllOf(StartsWith("The connection to the database is lost ("),
                                                 HasSubstr("logins and registrations are turned away")));

    database("start");
    aSecondPasses();
    EXPECT_THAT(connect().ask(login("ann")), StartsWith("A|"));
    EXPECT_EQ(connect().ask(login("ann", "wrong")), "B|");
    EXPECT_EQ(connect().ask(registration("bob")), "M|0|");
    ASSERT_EQ(storeLog.size(), 2);
    EXPECT_THAT(storeLog[1].toStdString(), StartsWith("The database answers again, after "));
}

TEST_F(DatabaseOutage, AfterACrashTheLeaseAndTheSessionsAreWrittenBeforeAnyLogin) {
    EXPECT_EQ(connect().ask(registration("bob")), "M|0|");
    Peer ann = connect();
    EXPECT_THAT(ann.ask(login("ann")), StartsWith("A|"));

    // The database forgets who is online, which is worth no disk write.
    database("crash");
    database("start");
    EXPECT_EQ(connect().ask(login("bob")), "I|") << "the first call finds the connection gone";
    aSecondPasses();
    Peer bob = connect();
    EXPECT_THAT(bob.ask(login("bob")), StartsWith("A|"));
    EXPECT_THAT(ann.heard(), IsEmpty()) << "still logged in";

    // Another server counts both of them, once this one has told how many it has.
    aSecondPasses();
    PostgresAccountStore other(scratch->address());
    other.refresh({});
    EXPECT_EQ(other.onlineElsewhere(), 2);
    EXPECT_THAT(storeLog.filter("statement failed"), IsEmpty());
    // The loss and the return, beside what the database may have said as it went down.
    const QStringList outage = storeLog.filter(QRegularExpression("^(?!The database says: )"));
    EXPECT_EQ(outage.size(), 2) << storeLog.join('\n').toStdString();
}

TEST_F(DatabaseOutage, TheStopNamesTheMatchesThatAreNotYetRated) {
    EXPECT_EQ(connect().ask(registration("bob")), "M|0|");
    Peer ann = connect(), bob = connect();
    toTheEndOfALudoMatch(ann, bob);
    database("stop");
    bob.ask("$n3|");
    listener.reset();
    server.reset();
    EXPECT_THAT(serverLog.join('\n').toStdString(), HasSubstr("Not yet rated: a match of Ludo between ann, bob"));
    database("start");
}

TEST_F(DatabaseOutage, AMatchThatEndsMeanwhileIsRatedOnceTheDatabaseIsBack) {
    EXPECT_EQ(connect().ask(registration("bob")), "M|0|");
    Peer ann = connect(), bob = connect();
    toTheEndOfALudoMatch(ann, bob);

    database("stop");
    // Ann wins, and then bob. In that order, bob takes two points from ann, who is then rated higher.
    bob.ask("$n3|");
    ann.ask("$b1|$n3|");
    bob.ask("$n1|");
    aSecondPasses();
    database("start");
    aSecondPasses();
    aSecondPasses();
    EXPECT_EQ(bob.ask("Zann|Zbob|"), "X|34|ann|X|36|bob|") << "each rated once, in order";
    EXPECT_EQ(storeLog.size(), 2) << storeLog.join('\n').toStdString();
}

}  // namespace
}  // namespace velmora::test
