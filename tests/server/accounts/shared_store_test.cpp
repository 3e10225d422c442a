#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <chrono>

#include <gmock/gmock.h>

#include "server/accounts/postgres_account_store.h"
#include "server/hall/ratings.h"
#include "server/rig/scratch_database.h"
#include "server/rig/store_answers.h"
#include "support/trace_log.h"

namespace velmora::test {
namespace {

using server::PostgresAccountStore;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kGame = "Belote 4 Players";

TEST(PostgresAddress, ThatDoesNotParseIsShownAsGivenButForItsPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://bad host/x", "postgresql://bad host/x"},
        {"postgresql://ann:open-sesame@bad host/x", "postgresql://ann@bad host/x"},
        {"postgres://:open:sesame@bad host/x", "postgres://@bad host/x"},
        {"postgresql://ann@bad host/x?sslmode=require&PASSWORD=open-sesame#",
         "postgresql://ann@bad host/x?sslmode=require&PASSWORD=#"},
        {"postgresql://ann:open-sesame@[::1/x?password=open-sesame", "postgresql://ann@[::1/x?password="},
        // An "@" that the password holds, not percent-encoded, is why the address does not parse.
        {"postgresql://ann:open@sesame@bad host/x", "postgresql://ann@bad host/x"},
        {"postgresql://ann:open\nsesame@127.0.0.1/x", "postgresql://ann@127.0.0.1/x"},
        // ... or the user name: nothing past its first ":" is shown, which may be the password's beginning.
        {"postgresql://vel@mora:open-sesame@127.0.0.1:1/x", "postgresql://vel@mora@127.0.0.1:1/x"},
        {"postgresql://vel@mora:open@sesame@127.0.0.1:1/x", "postgresql://vel@mora@127.0.0.1:1/x"},
        {"postgresql://ann:open/sesame@bad host/x", "postgresql://ann@bad host/x"},
        {"postgresql://ann@bad host/x?sslpassword=open-sesame&sslmode=require",
         "postgresql://ann@bad host/x?sslpassword=&sslmode=require"},
    };
    for (const auto& [given, shown] : cases) {
        EXPECT_EQ(PostgresAccountStore::shownAsGiven(given).toStdString(), shown) << given;
    }
}

TEST(PostgresAddress, IsShownWithoutThePasswordOfTheAccountOrOfTheClientsKey) {
    EXPECT_EQ(PostgresAccountStore::shown("postgresql://ann:open-sesame@db.example.org:5433/velmora?sslmode=require&"
                                          "password=open-sesame&sslpassword=open-sesame&sslkey=/etc/velmora/key.pem")
                  .toStdString(),
              "postgresql://ann@db.example.org:5433/velmora?sslmode=require&sslkey=/etc/velmora/key.pem");
}

/// A server's store on the shared database, on threads of its own, whose answers the test waits for.
class Server {
public:
    explicit Server(const QString& address, std::chrono::seconds lease = PostgresAccountStore::kLease,
                    server::AccountStore::Log log = {})
        : store(address, answers.post(), std::move(log), lease) {}

    protocol::RegistrationAnswer create(const QString& name) {
        return answers.of<protocol::RegistrationAnswer>(
            [&](auto done) { store.create({.name = name, .passwordHash = "$hash"}, done); });
    }
    server::Lookup find(const QString& name) {
        return answers.of<server::Lookup>([&](auto done) { store.find(name, done); });
    }
    bool setPasswordHash(const QString& name, const QByteArray& hash) {
        return answers.of<bool>([&](auto done) { store.setPasswordHash(name, hash, done); });
    }
    QStringList refresh() {
        return answers.of<QStringList>([&](auto done) { store.refresh(done); });
    }
    void loggedIn(const QString& name) {
        store.loggedIn(name);
        answers.settle(store);
    }
    void loggedOut(const QString& name) {
        store.loggedOut(name);
        answers.settle(store);
    }
    std::optional<int> rating(const QString& name, const QString& game) {
        const auto found = find(name).account;
        if (!found || !found->ratings.contains(game)) return std::nullopt;
        return found->ratings.at(game);
    }

    StoreAnswers answers;
    PostgresAccountStore store;
};

/// Two servers' stores on one database.
class SharedStore : public testing::Test {
protected:
    void SetUp() override {
        if (ScratchDatabase::server().isEmpty()) GTEST_SKIP() << "VELMORA_TEST_POSTGRES gives no database server";
        database.emplace();
    }

    void TearDown() override { EXPECT_THAT(trace.errors, IsEmpty()); }

    std::unique_ptr<Server> open(std::chrono::seconds lease = PostgresAccountStore::kLease) {
        return std::make_unique<Server>(database->address(), lease);
    }

    TraceLog trace;
    std::optional<ScratchDatabase> database;
};

TEST_F(SharedStore, EveryServerSeesTheAccountsOfAll) {
    const auto one = open();
    const auto other = open();
    EXPECT_EQ(one->create("Ann"), protocol::RegistrationAnswer::Created);
    EXPECT_EQ(other->create("ann"), protocol::RegistrationAnswer::NameTaken);
    EXPECT_EQ(other->create("bob"), protocol::RegistrationAnswer::Created);

    EXPECT_TRUE(other->find("Ann").account);
    EXPECT_FALSE(other->find("ann").account);
    EXPECT_EQ(other->store.count(), 1) << "its own, until it refreshes";
    other->refresh();
    EXPECT_EQ(other->store.count(), 2);
    one->refresh();
    EXPECT_EQ(one->store.count(), 2);
    EXPECT_EQ(open()->store.count(), 2);

    EXPECT_TRUE(other->setPasswordHash("Ann", "$new"));
    EXPECT_EQ(one->find("Ann").account->passwordHash, "$new");
}

TEST_F(SharedStore, ALoginOnAnotherServerEndsTheFirst) {
    auto one = open();
    const auto other = open();
    one->loggedIn("ann");
    one->loggedIn("bob");
    EXPECT_THAT(one->refresh(), IsEmpty());
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 2);

    other->loggedIn("ann");
    EXPECT_EQ(other->store.onlineElsewhere(), 1) << "ann is here now, not there";
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 1) << "even before the first server has learnt it";
    EXPECT_THAT(one->refresh(), ElementsAre("ann"));
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 1) << "nor once the first server has learnt it";
    one->loggedOut("ann");
    EXPECT_THAT(one->refresh(), IsEmpty()) << "told once";
    EXPECT_THAT(other->refresh(), IsEmpty());
    EXPECT_EQ(other->store.onlineElsewhere(), 1);

    one.reset();
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 0) << "a server that stops gives its users back at once";

    // Taken before his server has counted him.
    const auto third = open();
    third->loggedIn("cid");
    other->loggedIn("cid");
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 0);
}

TEST_F(SharedStore, OfTwoLoginsAtOnceOnTwoServersOneEnds) {
    constexpr int kUsers = 100;
    const auto one = open();
    const auto other = open();
    // Each server's thread logs the same users in while the other's does, so that the two logins of a name overlap.
    for (int i = 0; i < kUsers; ++i) {
        one->store.loggedIn("user" + QString::number(i));
        other->store.loggedIn("user" + QString::number(i));
    }
    one->answers.settle(one->store);
    other->answers.settle(other->store);

    const QStringList endedOnOne = one->refresh();
    const QStringList endedOnOther = other->refresh();
    for (int i = 0; i < kUsers; ++i) {
        const QString name = "user" + QString::number(i);
        EXPECT_NE(endedOnOne.contains(name), endedOnOther.contains(name)) << name.toStdString();
    }
}

TEST_F(SharedStore, AServerThatWasKilledHoldsItsUsersOnlyUntilItsLeaseLapses) {
    constexpr std::chrono::seconds kShortLease{1};
    const auto killed = open(kShortLease);
    const auto other = open();
    killed->loggedIn("ann");
    // The other counts ann while the lease runs: a look that came later than that, on a busy machine, proves nothing,
    // and is made again.
    for (int look = 0; look < 10; ++look) {
        const auto renewed = std::chrono::steady_clock::now();
        killed->refresh();
        other->refresh();
        if (std::chrono::steady_clock::now() - renewed < kShortLease) break;
    }
    EXPECT_EQ(other->store.onlineElsewhere(), 1);

    QThread::msleep(1500);  // The killed server renews nothing.
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 0);
    other->loggedIn("ann");

    // One that was only stalled comes back, and learns that ann has left it.
    EXPECT_THAT(killed->refresh(), ElementsAre("ann"));
    killed->loggedOut("ann");
    killed->refresh();
    other->refresh();
    EXPECT_EQ(other->store.onlineElsewhere(), 0);
}

TEST_F(SharedStore, AStoreConnectsAgainAfterLosingItsConnection) {
    QStringList log;
    Server server(database->address(), PostgresAccountStore::kLease, [&log](const QString& line) { log << line; });
    server.create("ann");
    database->cutConnections();
    server.refresh();
    EXPECT_FALSE(server.store.answering());
    EXPECT_FALSE(server.find("ann").answered) << "not until it has connected again";
    EXPECT_EQ(server.create("bob"), protocol::RegistrationAnswer::Failed);

    server.refresh();
    EXPECT_TRUE(server.store.answering());
    // Every connection of the pool was cut, and each is made again before its next call.
    for (int i = 0; i < PostgresAccountStore::kRequestConnections + 1; ++i) {
        EXPECT_TRUE(server.find("ann").account) << "try " << i;
    }
    EXPECT_EQ(server.create("bob"), protocol::RegistrationAnswer::Created);
    server.answers.runWaiting();
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("The connection to the database is lost (FATAL: terminating connection"));
    EXPECT_TRUE(log[1].startsWith("The database answers again"));
}

TEST_F(SharedStore, ALeaseThatCannotBeRenewedIsSaidOnceAndAgainOnceItIs) {
    QStringList log;
    Server server(database->address(), PostgresAccountStore::kLease, [&log](const QString& line) { log << line; });
    database->run(
        "CREATE FUNCTION no_renewal() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'no renewal'; END $$");
    database->run("CREATE TRIGGER no_renewal BEFORE UPDATE ON servers FOR EACH ROW EXECUTE FUNCTION no_renewal()");
    for (int i = 0; i < 3; ++i) server.refresh();
    EXPECT_TRUE(server.store.answering());
    database->run("DROP TRIGGER no_renewal ON servers");
    server.refresh();
    server.refresh();
    server.answers.runWaiting();
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_THAT(log[0].toStdString(),
                testing::AllOf(testing::StartsWith("A statement failed in the database (UPDATE servers"),
                               testing::EndsWith("SQLSTATE P0001 (raise_exception)")));
    EXPECT_THAT(log[1].toStdString(), testing::StartsWith("The lease of this server cannot be renewed"));
    EXPECT_EQ(log[2], "The lease of this server is renewed again, after 3 failed renewals");
}

/// An administrator's session on the database, in a transaction that holds what `lock` locks, as a long maintenance
/// might, until it commits.
class Administrator {
public:
    Administrator(const QString& address, const QString& lock) {
        const QUrl url(address);
        session_ = QSqlDatabase::addDatabase("QPSQL", kName);
        session_.setHostName(url.host());
        session_.setPort(url.port());
        session_.setUserName(url.userName());
        session_.setDatabaseName(url.path().mid(1));
        opened_ = session_.open() && session_.transaction() && QSqlQuery(session_).exec(lock);
        EXPECT_TRUE(opened_) << session_.lastError().text().toStdString();
    }
    Administrator(const Administrator&) = delete;
    Administrator& operator=(const Administrator&) = delete;
    ~Administrator() {
        session_ = {};
        QSqlDatabase::removeDatabase(kName);
    }

    bool holds() const { return opened_; }
    bool commit() { return session_.commit(); }

private:
    static constexpr const char* kName = "administrator";
    QSqlDatabase session_;
    bool opened_ = false;
};

TEST_F(SharedStore, APlayersRequestIsAnsweredWhileTheRefreshWaitsForALock) {
    Server server(database->address());
    server.create("ann");
    Administrator administrator(database->address(), "LOCK TABLE servers IN ACCESS EXCLUSIVE MODE");
    ASSERT_TRUE(administrator.holds());

    std::optional<QStringList> refreshed;
    server.store.refresh([&](const QStringList& taken) { refreshed = taken; });
    EXPECT_TRUE(server.find("ann").account);
    EXPECT_FALSE(refreshed) << "still waiting for the lock";
    ASSERT_TRUE(administrator.commit());
    server.answers.settle(server.store);
    EXPECT_TRUE(refreshed);
}

TEST_F(SharedStore, APlayersRequestIsAnsweredWhileAnotherWaitsForALock) {
    Server server(database->address());
    server.create("ann");
    server.create("bob");
    Administrator administrator(database->address(), "SELECT name FROM accounts WHERE name = 'ann' FOR UPDATE");
    ASSERT_TRUE(administrator.holds());

    // Its connection waits to lock ann's account; another of the pool takes the lookup.
    std::optional<std::optional<server::AccountStore::Ratings>> rated;
    const auto change = [](const server::AccountStore::Ratings&) { return std::map<QString, int>{{"ann", 40}}; };
    server.store.updateRatings("match", kGame, {"ann"}, change, [&](const auto& ratings) { rated = ratings; });
    EXPECT_TRUE(server.find("bob").account);
    EXPECT_FALSE(rated) << "still waiting for the lock";
    ASSERT_TRUE(administrator.commit());
    server.answers.settle(server.store);
    ASSERT_TRUE(rated);
    EXPECT_TRUE(*rated);
}

TEST_F(SharedStore, ConcurrentRatingUpdatesLoseNoMatch) {
    constexpr int kMatches = 25;
    {
        const auto store = open();
        for (const char* name : {"ann", "bob", "cid"}) store->create(name);
    }
    // Each server rates ann's matches against another, slowly, on all its connections at once, so that their
    // transactions overlap.
    const auto rate = [](Server& server, const QString& opponent) {
        for (int i = 0; i < kMatches; ++i) {
            const auto change = [opponent](const server::AccountStore::Ratings& before) {
                QThread::msleep(2);
                return std::map<QString, int>{{"ann", before.at("ann").value_or(server::kFirstRating) + 1},
                                              {opponent, before.at(opponent).value_or(server::kFirstRating) - 1}};
            };
            server.store.updateRatings(
                opponent + QString::number(i), kGame, {"ann", opponent}, change,
                [](const std::optional<server::AccountStore::Ratings>& written) { EXPECT_TRUE(written); });
        }
    };
    const auto one = open();
    const auto other = open();
    rate(*one, "bob");
    rate(*other, "cid");
    one->answers.settle(one->store);
    other->answers.settle(other->store);

    const auto store = open();
    EXPECT_EQ(store->rating("ann", kGame), server::kFirstRating + 2 * kMatches);
    EXPECT_EQ(store->rating("bob", kGame), server::kFirstRating - kMatches);
    EXPECT_EQ(store->rating("cid", kGame), server::kFirstRating - kMatches);
}

}  // namespace
}  // namespace velmora::test
