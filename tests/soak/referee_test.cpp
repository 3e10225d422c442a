#include "support/soak/referee.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// A watcher is held to what the players had before them, once they have had time to get there.
TEST(Referee, FindsABoardThatOnlyAWatcherSaw) {
    const struct {
        const char* what;
        QString playersSaw;
        Millis checkedAfter;
        int desyncs;
    } cases[] = {
        {"the same board", "board A", 2min, 0},
        {"a wrong board", "board B", 2min, 1},
        {"a board too new to judge", "board B", 30s, 0},
    };
    for (const auto& each : cases) {
        Referee referee;
        referee.sight("board A", true, 10s);
        referee.sight(each.playersSaw, false, 10s);
        referee.checkWatchers(10s + each.checkedAfter);
        EXPECT_EQ(referee.report.desyncs, each.desyncs) << each.what;
        if (each.desyncs) {
            EXPECT_EQ(referee.report.findings.value(0), "desync: only a watcher saw board A");
        }
    }
}

}  // namespace
}  // namespace velmora::test
