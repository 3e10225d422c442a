#pragma once

#include <QStringList>

#include <boost/asio/io_context.hpp>

#include "server/accounts/password_hasher.h"
#include "server/accounts/sqlite_account_store.h"
#include "server/hall/game_server.h"
#include "server/rig/peer.h"
#include "support/manual_clock.h"

namespace velmora::test {

/// A game server with its accounts in memory, its time in the test's hands and its log a list of lines, for a test to
/// put a port in front of.
struct LoggedServer {
    /// Whether a line of the log holds `text`, once it has had time to.
    bool logs(const QString& text) {
        waitUntil(loop, [&] { return !log.filter(text).isEmpty(); });
        return !log.filter(text).isEmpty();
    }

    boost::asio::io_context loop;
    ManualClock clock;
    server::SqliteAccountStore store{server::SqliteAccountStore::kInMemory};
    server::PasswordHasher hasher{server::PasswordHasher::Effort::TrivialForTests, 0};
    QStringList log;
    server::GameServer server{{}, store, hasher, clock, [this](const QString& line) { log << line; }};
};

}  // namespace velmora::test
