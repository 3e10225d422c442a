#pragma once

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "server/game_server.h"
#include "server/listeners.h"
#include "server/rig/peer.h"
#include "support/manual_clock.h"
#include "support/trace_log.h"

namespace velmora::test {

/// A server on a loopback port, with its database in memory and its time in the test's hands.
class ServerTest : public testing::Test {
protected:
    /// One user sends something, and each of those named hears exactly this. Everyone else hears nothing.
    struct Step {
        std::string sender;
        std::string sent;
        std::map<std::string, std::string> heard;
    };

    explicit ServerTest(server::Settings settings = {});
    ~ServerTest() override;

    /// The user of this name, registered and logged in when first asked for.
    Peer& user(const std::string& name);

    void play(const std::vector<Step>& steps);

    /// For setting the scene: sends, and forgets what anyone heard.
    void given(const std::string& sender, const std::string& sent);

    /// Starts a table of ann, with the others at seats 2 and up; "" leaves a seat to the computer.
    /// Each of them is dealt in with a deal of `items`.
    void startTable(const std::string& title, const std::vector<std::string>& others, int items);

    /// Has wes watch ann's table. `state` is the host's answer, if it is not the usual one.
    void addWatcher(const std::string& state = "$|z|1|state|");

    /// What a user gets when he is sent to the lobby.
    std::string lobbyFor(const std::string& name, int rating = 35) const;

    static std::string times(int count, const std::string& text);

    ManualClock clock;
    TraceLog trace;
    QStringList log;
    server::AccountStore store{server::AccountStore::kInMemory};
    server::PasswordHasher hasher{server::PasswordHasher::Effort::TrivialForTests, 1};
    server::GameServer server;
    server::TcpListener listener{server, QHostAddress::LocalHost, 0};
    std::map<std::string, Peer> users;
};

}  // namespace velmora::test
