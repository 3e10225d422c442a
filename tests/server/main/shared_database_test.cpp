#include <QProcess>
#include <memory>

#include <gmock/gmock.h>

#include "server/rig/peer.h"
#include "server/rig/scratch_database.h"

namespace velmora::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

const std::string kBelote = "Belote 4 Players";

/// A velmora-server of its own, on the shared database.
class ServerProgram {
public:
    ServerProgram(boost::asio::io_context& loop, const QString& database) : loop_(loop), database_(database) {
        start();
    }

    ~ServerProgram() {
        process_.terminate();
        // The server waits for its clients to hang up, and they do so on the loop.
        waitUntil(loop_, [this] { return process_.state() == QProcess::NotRunning; });
    }

    void start() {
        process_.start(SERVER_PROGRAM, {"--port", "0", "--web-port", "0", "--database", database_});
        EXPECT_TRUE(waitUntil(loop_, [this] { return process_.canReadLine(); }))
            << process_.readAllStandardError().toStdString();
        const QString line = process_.readLine().trimmed();
        EXPECT_THAT(line.toStdString(), HasSubstr("Listening on 127.0.0.1 port "));
        port_ = line.section(' ', -1).toUShort();
    }

    void kill() {
        process_.kill();
        process_.waitForFinished();
    }

    quint16 port() const { return port_; }

    boost::asio::io_context& loop() const { return loop_; }

private:
    boost::asio::io_context& loop_;
    QString database_;
    QProcess process_;
    quint16 port_ = 0;
};

/// A user who logs in on a server.
struct User {
    User(const std::string& name, const ServerProgram& server) : name(name), peer(server.loop(), server.port()) {
        EXPECT_THAT(peer.ask(login(name)), StartsWith("A|X|35|" + name + "|"));
    }

    std::string name;
    Peer peer;
};

/// A match of Belote in which the host beats the guest, step by step.
std::vector<std::pair<Peer*, std::string>> match(User& host, User& guest) {
    std::string deal = "F|C|2|" + guest.name + "|G|$b1|";
    for (int card = 0; card < 32; ++card) deal += "$c11|";
    return {
        {&host.peer, "B|" + kBelote + "|-|1|"}, {&guest.peer, "O" + host.name + "|-|"}, {&host.peer, deal},
        {&host.peer, "$n1|160 : 90|"},          {&guest.peer, "$n0|90 : 160|"},         {&host.peer, "$n1|160 : 90|"},
        {&guest.peer, "$n0|90 : 160|"},
    };
}

/// Registers many at once on a server and kills it while it writes their accounts: gives the names that it confirmed.
/// The passwords are hashed in turn, so the first applicants hear first.
std::vector<std::string> killInMidWrite(ServerProgram& server, const std::string& prefix) {
    std::vector<Peer> applicants;
    for (int i = 0; i < 20; ++i) {
        applicants.emplace_back(server.loop(), server.port());
        applicants.back().write(registration(prefix + std::to_string(i)));
    }
    std::vector<std::string> answers(applicants.size());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(answers[i] = applicants[i].heardUntilClosed(), "M|0|");
    server.kill();
    for (std::size_t i = 3; i < applicants.size(); ++i) answers[i] = applicants[i].heardUntilClosed();
    std::vector<std::string> confirmed;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] == "M|0|") confirmed.push_back(prefix + std::to_string(i));
    }
    EXPECT_LT(confirmed.size(), applicants.size()) << "killed too late to be in mid-write";
    return confirmed;
}

class SharedDatabase : public testing::Test {
protected:
    void SetUp() override {
        if (ScratchDatabase::server().isEmpty()) GTEST_SKIP() << "VELMORA_TEST_POSTGRES gives no database server";
        database.emplace();
    }

    boost::asio::io_context loop;
    std::optional<ScratchDatabase> database;
};

TEST_F(SharedDatabase, TwoServersShareAccountsAndRatingsAndLoseNoneOfThemToAKill) {
    ServerProgram one(loop, database->address());
    ServerProgram other(loop, database->address());

    // Registered on one server, logged in on the other.
    for (const char* name : {"ann", "bob"}) EXPECT_EQ(Peer(loop, one.port()).ask(registration(name)), "M|0|");
    for (const char* name : {"cid", "dan"}) EXPECT_EQ(Peer(loop, other.port()).ask(registration(name)), "M|0|");
    User ann("ann", other), bob("bob", other), cid("cid", one), dan("dan", one);

    // A rated match on each server at once.
    const auto onOther = match(ann, bob);
    const auto onOne = match(cid, dan);
    for (std::size_t step = 0; step < onOne.size(); ++step) {
        onOther[step].first->ask(onOther[step].second);
        onOne[step].first->ask(onOne[step].second);
    }
    EXPECT_EQ(bob.peer.ask("Zann|Zbob|"), "X|36|ann|X|34|bob|");
    EXPECT_EQ(dan.peer.ask("Zcid|Zdan|"), "X|36|cid|X|34|dan|");

    // A user is on one server at a time: the latest login wins.
    User annAgain("ann", one);
    EXPECT_THAT(ann.peer.heardUntilClosed(), HasSubstr("T|Your username is being used on another computer!|"));

    // Killed while it writes new accounts: those that it confirmed are there.
    const std::vector<std::string> confirmedByOne = killInMidWrite(one, "new");

    // Its users are not locked out of the other server.
    User cidElsewhere("cid", other);

    one.start();
    for (const std::string& name : confirmedByOne) User(name, one);
    User danBack("dan", one);
    danBack.peer.ask("E|" + kBelote + "|");
    EXPECT_THAT(danBack.peer.ask("Zann|Zbob|Zcid|Zdan|"), HasSubstr("X|36|ann|X|34|bob|X|36|cid|X|34|dan|"));

    // And the same for the other, whose confirmed accounts the first finds at once.
    const std::vector<std::string> confirmedByOther = killInMidWrite(other, "more");
    for (const std::string& name : confirmedByOther) User(name, one);
    other.start();
    EXPECT_THAT(Peer(loop, other.port()).ask(login("ann") + "E|" + kBelote + "|Zann|Zbob|"),
                HasSubstr("X|36|ann|X|34|bob|"));
}

}  // namespace
}  // namespace velmora::test
