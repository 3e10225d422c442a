#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <chrono>
#include <future>
#include <mutex>

#include <gmock/gmock.h>

#include "ludo_match.h"
#include "server/accounts/postgres_account_store.h"
#include "server/rig/scratch_database.h"
#include "server/rig/store_answers.h"
#include "support/trace_log.h"

namespace velmora::test {
namespace {

using server::PostgresAccountStore;
using std::chrono::steady_clock;
using testing::HasSubstr;
using testing::StartsWith;

/// What Qt and its drivers say while it lives, from whichever thread.
class QtMessagesHeard {
public:
    QtMessagesHeard() : before_((heard_ = this, qInstallMessageHandler(hear))) {}
    QtMessagesHeard(const QtMessagesHeard&) = delete;
    QtMessagesHeard& operator=(const QtMessagesHeard&) = delete;
    ~QtMessagesHeard() {
        qInstallMessageHandler(before_);
        heard_ = nullptr;
    }

    QStringList lines() const {
        const std::scoped_lock lock(mutex_);
        return lines_;
    }

private:
    static void hear(QtMsgType, const QMessageLogContext&, const QString& message) {
        const std::scoped_lock lock(heard_->mutex_);
        heard_->lines_ << message;
    }

    static inline QtMessagesHeard* heard_ = nullptr;
    QtMessageHandler before_;
    mutable std::mutex mutex_;
    QStringList lines_;
};

/// A store on a database whose every process the test freezes: its connections stay up, and nothing answers on them,
/// as when its host hangs or vanishes after taking a statement. Always thawed at the end.
class FrozenDatabase : public testing::Test {
protected:
    /// Short, so that the test waits little for the watchdog; long enough that no call on a busy machine meets it
    /// while the database answers.
    static constexpr std::chrono::milliseconds kLongestCall{3'000};

    void SetUp() override {
        if (qEnvironmentVariable("VELMORA_TEST_POSTGRES_CONTROL").isEmpty()) {
            GTEST_SKIP() << "VELMORA_TEST_POSTGRES_CONTROL gives no database server that a test may stop";
        }
        scratch.emplace();
    }

    void TearDown() override {
        if (frozen) thaw();
    }

    void freeze() {
        frozen = true;
        database("freeze");
    }
    void thaw() {
        database("thaw");
        frozen = false;
    }

    std::unique_ptr<PostgresAccountStore> open(std::chrono::milliseconds longestCall) {
        return std::make_unique<PostgresAccountStore>(
            scratch->address(), answers.post(), [this](const QString& line) { log << line; },
            PostgresAccountStore::kLease, PostgresAccountStore::kMostWaiting, longestCall);
    }

    /// A connection of another server's, or of the database's administrator, to be opened; removed with
    /// `QSqlDatabase::removeDatabase("other")` once it is no longer used.
    QSqlDatabase aside() const {
        const QUrl address(scratch->address());
        QSqlDatabase other = QSqlDatabase::addDatabase("QPSQL", "other");
        other.setHostName(address.host());
        other.setPort(address.port());
        other.setUserName(address.userName());
        other.setDatabaseName(address.path().mid(1));
        return other;
    }

    server::Lookup find(server::AccountStore& store, const QString& name) {
        return answers.of<server::Lookup>([&](auto done) { store.find(name, done); });
    }

    TraceLog trace;
    std::optional<ScratchDatabase> scratch;
    bool frozen = false;
    StoreAnswers answers;
    QStringList log;
};

TEST_F(FrozenDatabase, ACallWithNoAnswerIsEndedAsALostConnectionAndTheStoreAnswersOnceItThaws) {
    const auto store = open(kLongestCall);
    ASSERT_EQ(answers.of<protocol::RegistrationAnswer>(
                  [&](auto done) { store->create({.name = "ann", .passwordHash = "$hash"}, done); }),
              protocol::RegistrationAnswer::Created);

    freeze();
    const steady_clock::time_point frozenAt = steady_clock::now();
    EXPECT_FALSE(find(*store, "ann").answered);
    RecordProperty("refused_after_ms",
                   static_cast<int>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - frozenAt).count()));
    EXPECT_FALSE(store->answering());
    EXPECT_FALSE(find(*store, "ann").answered) << "while it lasts, without asking it";

    thaw();
    answers.of<QStringList>([&](auto done) { store->refresh(done); });
    EXPECT_TRUE(store->answering());
    EXPECT_TRUE(find(*store, "ann").account);
    answers.runWaiting();
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    EXPECT_THAT(log[0].toStdString(), StartsWith("A call to the database had no answer after "));
    EXPECT_THAT(log[1].toStdString(), StartsWith("The connection to the database is lost"));
    EXPECT_THAT(log[2].toStdString(), StartsWith("The database answers again"));
}

TEST_F(FrozenDatabase, AStoreThatEndsMeanwhileEndsWithinItsBound) {
    bool answered = false;
    {
        // Only the stop's own bound ends its calls.
        const auto store = open(std::chrono::hours(1));
        answers.of<QStringList>([&](auto done) { store->refresh(done); });
        freeze();
        store->find("ann", [&](const server::Lookup&) { answered = true; });
        store->refresh([&](const QStringList&) { answered = true; });
    }
    answers.runWaiting();
    EXPECT_FALSE(answered);
    thaw();
    EXPECT_THAT(log.join('\n').toStdString(), HasSubstr("no answer after "));
    EXPECT_THAT(log.join('\n').toStdString(), HasSubstr("as the store ends; its connection is ended"));
}

TEST_F(FrozenDatabase, AFarewellThatBeginsOnceTheTimeToFinishIsOverHasAGraceOfItsOwn) {
    {
        // With no time to finish, the connection's farewell, which gives the lease back, begins after it.
        const PostgresAccountStore store(
            scratch->address(), answers.post(), [this](const QString& line) { log << line; },
            PostgresAccountStore::kLease, PostgresAccountStore::kMostWaiting, kLongestCall, std::chrono::seconds(0));
        // It answers slowly, as a distant database does, though well within its grace.
        scratch->run(
            "CREATE FUNCTION slowly() RETURNS trigger LANGUAGE plpgsql AS"
            " $$ BEGIN PERFORM pg_sleep(0.3); RETURN OLD; END $$");
        scratch->run("CREATE TRIGGER slowly BEFORE DELETE ON servers FOR EACH ROW EXECUTE FUNCTION slowly()");
    }
    answers.runWaiting();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
    {
        QSqlDatabase other = aside();
        ASSERT_TRUE(other.open());
        QSqlQuery servers(other);
        ASSERT_TRUE(servers.exec("SELECT count(*) FROM servers") && servers.next());
        EXPECT_EQ(servers.value(0).toInt(), 0) << "the lease given back";
    }
    QSqlDatabase::removeDatabase("other");
}

TEST_F(FrozenDatabase, ACallOfManyStatementsThatEachAnswerWithinTheBoundIsNotEnded) {
    const auto store = open(kLongestCall);
    // Each rating written waits, as on a lock held elsewhere, for a little of the bound; the whole call, for more.
    scratch->run(
        "CREATE FUNCTION slowly() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN PERFORM pg_sleep(0.5); RETURN NEW; END $$");
    scratch->run("CREATE TRIGGER slowly BEFORE INSERT OR UPDATE ON ratings FOR EACH ROW EXECUTE FUNCTION slowly()");
    const QStringList names{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};
    const auto rated = answers.of<std::optional<server::AccountStore::Ratings>>([&](auto done) {
        store->updateRatings(
            "match1", "Ludo", names,
            [](const server::AccountStore::Ratings& before) {
                std::map<QString, int> after;
                for (const auto& [name, rating] : before) after[name] = rating.value_or(1500) + 10;
                return after;
            },
            done);
    });
    ASSERT_TRUE(rated.has_value());
    EXPECT_EQ(rated->at("p8"), 1510);
    EXPECT_TRUE(store->answering());
    answers.runWaiting();
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(FrozenDatabase, ACallEndedInItsTransactionLeavesNothingToRollBack) {
    const auto store = open(kLongestCall);
    ASSERT_EQ(answers.of<protocol::RegistrationAnswer>(
                  [&](auto done) { store->create({.name = "ann", .passwordHash = "$hash"}, done); }),
              protocol::RegistrationAnswer::Created);
    // Another server rates ann meanwhile, and holds her account until the watchdog has ended the call that waits.
    {
        QSqlDatabase other = aside();
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(other.transaction());
        ASSERT_TRUE(QSqlQuery(other).exec("SELECT name FROM accounts WHERE name = 'ann' FOR UPDATE"));
        const QtMessagesHeard qt;
        const auto rated = answers.of<std::optional<server::AccountStore::Ratings>>([&](auto done) {
            store->updateRatings(
                "match1", "Ludo", {"ann"},
                [](const server::AccountStore::Ratings&) { return std::map<QString, int>{}; }, done);
        });
        EXPECT_FALSE(rated.has_value());
        EXPECT_FALSE(store->answering());
        // Qt's driver still warns as it frees the statements that the lost connection ended, which the docs say.
        EXPECT_EQ(qt.lines().filter("rollback", Qt::CaseInsensitive).join('\n').toStdString(), "");
        other.rollback();
    }
    QSqlDatabase::removeDatabase("other");
    answers.runWaiting();
    EXPECT_THAT(log.join('\n').toStdString(), HasSubstr("had no answer after "));
}

TEST_F(FrozenDatabase, AStartThatHasNoAnswerEndsAfterTheBound) {
    // Another server sets the tables up meanwhile, and holds their lock; the database freezes while this one waits.
    {
        QSqlDatabase other = aside();
        ASSERT_TRUE(other.open());
        QSqlQuery(other).exec("SELECT pg_advisory_lock(1)");
        auto opening = std::async(std::launch::async, [&]() -> std::string {
            try {
                open(kLongestCall);
                return "";
            } catch (const std::runtime_error& error) {
                return error.what();
            }
        });
        const auto waiting = [&] {
            QSqlQuery waiters(other);
            waiters.exec("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted");
            return waiters.next() && waiters.value(0).toInt() > 0;
        };
        // A start that ends before it waits for the lock, whether it failed or not, has nothing to be frozen in.
        const auto waitsForTheLock = [&] {
            while (!waiting()) {
                if (opening.wait_for(std::chrono::milliseconds(10)) == std::future_status::ready) return false;
            }
            return true;
        };
        if (waitsForTheLock()) {
            freeze();
            // Only a start that is never ended waits this long, and is then let through.
            const bool ended = opening.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
            thaw();
            if (!ended) QSqlQuery(other).exec("SELECT pg_advisory_unlock(1)");
            EXPECT_TRUE(ended);
            EXPECT_THAT(opening.get(), StartsWith("cannot set up the database "));
            EXPECT_THAT(log.join('\n').toStdString(), HasSubstr("had no answer after "))
                << "written as the start fails";
        } else {
            ADD_FAILURE() << "the start ended before it waited for the lock: " << opening.get();
        }
    }
    QSqlDatabase::removeDatabase("other");
}

}  // namespace
}  // namespace velmora::test
