/*
 * Holds back the answers of a threaded account store and checks how the game server behaves
 * between a request and its answer. Text goes in through send(), the server passes requests to the
 * store, and nothing comes back until settle() runs the waiting answers, so the place of each
 * settle() in a test decides what overlaps. The clock is moved by hand too, which makes the
 * refreshes come when a test wants them. SharedStore adds the news that a player has logged in on
 * another server.
 */
#include <gmock/gmock.h>

#include "server/accounts/sqlite_account_database.h"
#include "server/accounts/threaded_account_store.h"
#include "server/hall/game_server.h"
#include "server/rig/peer.h"
#include "server/rig/store_answers.h"
#include "support/manual_clock.h"
#include "support/trace_log.h"

namespace velmora::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// SQLite's accounts, and refreshes that name those whom the test has had log in on another server since the last.
class SharedStore final : public server::ThreadedAccountStore {
public:
    SharedStore(Post post, int mostWaiting)
        : ThreadedAccountStore(
              [this](std::shared_ptr<Shared> shared, std::shared_ptr<Line> line, bool) {
                  return std::make_unique<Database>(std::move(shared), std::move(line), *this);
              },
              0, std::move(post), {}, mostWaiting) {}

    // The lock pairs with the one in refresh(), which the store may call from another thread.
    void takeElsewhere(const QString& name) {
        const std::scoped_lock lock(mutex_);
        taken_.append(name);
    }

private:
    class Database final : public server::SqliteAccountDatabase {
    public:
        // SQLite keeps a :memory: database only as long as its connection, so nothing passes from
        // one test to the next.
        Database(std::shared_ptr<Shared> shared, std::shared_ptr<Line> line, SharedStore& store)
            : SqliteAccountDatabase(":memory:", std::move(shared), std::move(line)), store_(store) {}

        // Taking the list also empties it, so a name is reported by one refresh only.
        QStringList refresh() override {
            const std::scoped_lock lock(store_.mutex_);
            return std::exchange(store_.taken_, {});
        }

    private:
        SharedStore& store_;
    };

    std::mutex mutex_;
    QStringList taken_;
};

/// A server whose store answers when the test says: its answers wait in `answers` until the test runs them.
class WaitingStore : public testing::Test {
protected:
    /// The store turns players' requests away beyond this many.
    static constexpr int kMostWaiting = 2;

    struct Line {
        server::ClientId id = 0;
        std::string heard;
        bool closed = false;
    };

    WaitingStore() {
        // Its accounts, made before the server asks for anything.
        for (const char* name : {"ann", "bob"}) {
            const QByteArray hash = server::PasswordHasher::hashNow("pw1", kEffort);
            store.create({.name = name, .passwordHash = hash}, {});
        }
        // The two creations are as many as may wait at once; answering them here gives each test
        // both places free.
        answers.settle(store);
    }

    // Checks every test of the fixture for logged errors. It runs before the members are
    // destroyed, so the server and the store are still there.
    ~WaitingStore() override { EXPECT_THAT(trace.errors, IsEmpty()); }

    Line& connect(const QString& address = "127.0.0.7") {
        // The callbacks keep a reference to the line, so it lives on the heap: when the vector
        // grows, it moves the pointers and not the lines.
        auto line = std::make_unique<Line>();
        Line& made = *line;
        made.id = server.connect({.address = address,
                                  .send = [&made](const QByteArray& bytes) { made.heard += bytes.toStdString(); },
                                  .close = [&made] { made.closed = true; }});
        lines.push_back(std::move(line));
        return made;
    }

    void send(const Line& line, const std::string& text) { server.receive(line.id, QByteArray::fromStdString(text)); }

    // Returns what was heard since the last call and clears it, so that the next check sees only
    // what is new.
    static std::string taken(Line& line) { return std::exchange(line.heard, {}); }

    static constexpr auto kEffort = server::PasswordHasher::Effort::TrivialForTests;

    TraceLog trace;
    QStringList log;
    ManualClock clock;
    // The order of these members matters: the store takes its post from answers, and the server
    // takes the store, the hasher and the clock, so each must be declared before its user.
    StoreAnswers answers;
    SharedStore store{answers.post(), kMostWaiting};
    server::PasswordHasher hasher{kEffort, 0};
    server::GameServer server{{}, store, hasher, clock, [this](const QString& line) { log << line; }};
    std::vector<std::unique_ptr<Line>> lines;
};

TEST_F(WaitingStore, WhatAClientSendsBehindARequestWaitsForItsAnswer) {
    Line& ann = connect();
    send(ann, login("ann") + "J|after|");
    EXPECT_EQ(taken(ann), "") << "nothing until the store answers";
    answers.settle(store);
    const std::string heard = taken(ann);
    EXPECT_THAT(heard, testing::StartsWith("A|X|35|ann|"));
    EXPECT_THAT(heard, testing::EndsWith("H|after|"));

    // A profile of one who is not logged in here is the database's.
    send(ann, "E|Ludo|Zbob|Zcid|J|after|");
    // One settle() has to carry the client through requests that follow one another, since what
    // stands behind a request is not looked at until its answer is there.
    answers.settle(store);
    EXPECT_THAT(taken(ann), testing::EndsWith("X|35|bob|H|after|")) << "once, and nothing of a name without an account";
}

TEST_F(WaitingStore, AClientWhoLeavesWhileHisRequestIsUnderWayGetsNothingAndBreaksNothing) {
    Line& ann = connect();
    send(ann, login("ann"));
    Line& applicant = connect();
    send(applicant, registration("cid"));
    // Both leave while their requests are still unanswered, so the answers arrive for clients that
    // the server no longer has.
    server.disconnected(ann.id);
    server.disconnected(applicant.id);
    answers.settle(store);
    EXPECT_EQ(ann.heard, "");
    EXPECT_EQ(applicant.heard, "");
    EXPECT_THAT(log.filter("logged in"), IsEmpty());
    EXPECT_EQ(store.count(), 3) << "the account that was asked for is made all the same";

    // The abandoned login must leave nothing behind that would hinder the next one under the same
    // name.
    Line& again = connect();
    send(again, login("ann"));
    answers.settle(store);
    EXPECT_THAT(again.heard, testing::StartsWith("A|X|35|ann|"));
}

TEST_F(WaitingStore, PastTheBoundLoginsAndRegistrationsAreTurnedAwayAtOnceAndSummed) {
    std::vector<Line*> waiting;
    // Two logins without a settle() fill the bound of 2, so whatever follows is refused without
    // waiting for the store.
    for (int i = 0; i < kMostWaiting; ++i) {
        waiting.push_back(&connect());
        send(*waiting.back(), login("ann"));
    }
    Line& late = connect();
    send(late, login("bob"));
    EXPECT_EQ(late.heard, "T|The accounts are busy; try again in a moment|I|");
    EXPECT_TRUE(late.closed);
    Line& applicant = connect();
    send(applicant, registration("cid"));
    EXPECT_EQ(applicant.heard, "T|The accounts are busy; try again in a moment|M|2|");
    for (int i = 0; i < 5; ++i) send(connect(), login("bob"));
    // Seven clients from one address were turned away, but only the first has a line of its own.
    // The other six, the applicant and the five logins after him, are counted and told in one line
    // when the server shuts down.
    EXPECT_EQ(log.filter("busy").join('\n').toStdString(), "127.0.0.7 failed to log in as bob: the accounts are busy");

    // Those that waited are answered, and the next are taken again.
    answers.settle(store);
    for (Line* line : waiting) EXPECT_THAT(line->heard, HasSubstr("A|X|35|ann|"));
    Line& bob = connect();
    send(bob, login("bob"));
    answers.settle(store);
    EXPECT_THAT(bob.heard, testing::StartsWith("A|X|35|bob|"));

    server.shutDown();
    EXPECT_THAT(log.join('\n').toStdString(),
                HasSubstr("127.0.0.7 was turned away while the accounts were busy 6 more times in "));
}

TEST_F(WaitingStore, PastTheBoundANewPasswordAndAProfileAreTurnedAwayAsALoginIs) {
    // The addresses differ so that each refusal is the first from its address and gets its own
    // line in the log; from a single address the second would only be counted.
    Line& ann = connect("127.0.0.8");
    send(ann, login("ann"));
    Line& bob = connect("127.0.0.9");
    send(bob, login("bob"));
    answers.settle(store);
    taken(ann);
    taken(bob);
    // These two registrations take both places, so the requests of ann and bob, who are already
    // logged in, find the store full.
    for (const char* name : {"cid", "dan"}) send(connect(), registration(name));

    send(ann, "S|pw1|pw2|pw2|");
    send(bob, "Wcid|");
    EXPECT_EQ(taken(ann), "T|The accounts are busy; try again in a moment|");
    EXPECT_EQ(taken(bob), "T|The accounts are busy; try again in a moment|");
    EXPECT_EQ(log.filter("busy").join('\n').toStdString(),
              "127.0.0.8 failed to change the password of ann: the accounts are busy\n"
              "127.0.0.9 failed to see the profile of cid: the accounts are busy");
    answers.settle(store);
}

TEST_F(WaitingStore, TheRefreshHasOneCallUnderWayAtMost) {
    // Three seconds leave time for more than one refresh, since a single second is enough for the
    // next one below. Still only one is unanswered, because no other is asked for while it is
    // under way.
    clock.advance(3s);
    EXPECT_EQ(store.unanswered(), 1);
    answers.settle(store);
    clock.advance(1s);
    EXPECT_EQ(store.unanswered(), 1);
    answers.settle(store);
}

TEST_F(WaitingStore, ARefreshEndsOnlyTheLoginsThatItCouldHaveSeen) {
    static const std::string kDisplaced = "T|Your username is being used on another computer!|";
    Line& ann = connect();
    send(ann, login("ann"));
    Line& bob = connect();
    send(bob, login("bob"));
    answers.settle(store);
    taken(ann);
    taken(bob);

    // Both log in on another server, and ann here again before this one hears of it: the refresh that brings the news
    // is asked before her new login is told to the store, so what it found taken is her login before. Bob's is the
    // last login told before the refresh, which it could have seen.
    store.takeElsewhere("bob");
    store.takeElsewhere("ann");
    // No settle() may come between this login and the step of the clock: it would let the store
    // hear of the login before the refresh is asked, and the case would be gone.
    Line& again = connect("127.0.0.8");
    send(again, login("ann"));
    clock.advance(1s);
    answers.settle(store);
    EXPECT_THAT(taken(bob), HasSubstr(kDisplaced)) << "by the refresh";
    EXPECT_TRUE(bob.closed);
    EXPECT_THAT(taken(ann), HasSubstr(kDisplaced)) << "by her new login here";
    // The refresh names ann, but that news is older than this login. Ending whoever holds the name
    // now would throw out the wrong client.
    EXPECT_THAT(taken(again), testing::Not(HasSubstr(kDisplaced)));
    EXPECT_FALSE(again.closed);
}

}  // namespace
}  // namespace velmora::test
