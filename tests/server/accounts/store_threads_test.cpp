#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "server/accounts/sqlite_account_store.h"
#include "server/rig/store_answers.h"
#include "support/trace_log.h"

namespace velmora::test {
namespace {

using server::SqliteAccountStore;

TEST(StoreThreads, CallsThatWaitAsTheStoreEndsAreWrittenAndTheirAnswersNeverRun) {
    constexpr int kAccounts = 50;
    TraceLog trace;
    QTemporaryDir folder;
    const QString path = folder.filePath("accounts.sqlite");
    StoreAnswers answers;
    int answered = 0;
    {
        SqliteAccountStore store(path, answers.post());
        for (int i = 0; i < kAccounts; ++i) {
            store.create({.name = "user" + QString::number(i), .passwordHash = "$hash"}, [&](auto) { ++answered; });
        }
    }
    answers.runWaiting();
    EXPECT_EQ(answered, 0);

    const SqliteAccountStore reopened(path);
    EXPECT_EQ(reopened.count(), kAccounts);
    EXPECT_THAT(trace.errors, testing::IsEmpty());
}

TEST(StoreThreads, AnswersComeInTheOrderOfTheCallsWithTheCountsAsTheyWereThen) {
    StoreAnswers answers;
    SqliteAccountStore store(SqliteAccountStore::kInMemory, answers.post());
    std::vector<std::pair<std::string, int>> heard;
    const auto note = [&](const std::string& what) { heard.emplace_back(what, store.count()); };
    store.create({.name = "ann", .passwordHash = "$hash"}, [&](auto) { note("created ann"); });
    store.find("ann", [&](const server::Lookup& found) { note(found.account ? "found ann" : "no ann"); });
    store.create({.name = "ANN", .passwordHash = "$hash"}, [&](auto answer) {
        note(answer == protocol::RegistrationAnswer::NameTaken ? "ANN taken" : "ANN made");
    });
    store.create({.name = "bob", .passwordHash = "$hash"}, [&](auto) { note("created bob"); });
    EXPECT_EQ(store.count(), 0) << "as of the last answer";
    answers.settle(store);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{
                         {"created ann", 1}, {"found ann", 1}, {"ANN taken", 1}, {"created bob", 2}}));
}

}  // namespace
}  // namespace velmora::test
