#pragma once

#include <QProcess>

#include <gmock/gmock.h>

#include "server/rig/peer.h"

namespace velmora::test {

/// Stops the database server under the test, or starts it again.
inline void database(const char* command) {
    ASSERT_EQ(QProcess::execute(qEnvironmentVariable("VELMORA_TEST_POSTGRES_CONTROL"), {command}), 0) << command;
}

/// Ann and bob, who have accounts, log in and play Ludo at ann's table, to where bob's next move ("$n3|") ends the
/// match with ann the winner.
inline void toTheEndOfALudoMatch(Peer& ann, Peer& bob) {
    EXPECT_THAT(ann.ask(login("ann")), testing::StartsWith("A|"));
    EXPECT_THAT(bob.ask(login("bob")), testing::StartsWith("A|"));
    ann.ask("B|Ludo|-|1|");
    ann.ask("F|G|");
    bob.ask("Oann|-|");
    ann.ask("$w2|bob|$|q|2|state|$n1|");
}

}  // namespace velmora::test
