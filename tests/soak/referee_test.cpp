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

// A client that is cut off may lose what it sent last, and the others then play on without it.
TEST(Referee, HoldsACutOffClientOnlyToWhatHeToldBeforeHisLastMomentsOrWhatOthersConfirmed) {
    const int cut = 0;
    const int other = 0;
    const struct {
        const char* what;
        Millis toldAt;
        bool confirmed;
        int desyncs;
    } cases[] = {
        {"a fact told just before the cut", 9s, false, 0},
        {"a fact told long before", 5s, false, 1},
        {"a fact that another client told too", 9s, true, 1},
    };
    for (const auto& each : cases) {
        Referee referee;
        referee.witness("trick 4", "A", {&cut, each.toldAt});
        if (each.confirmed) referee.witness("trick 4", "A", {&other, each.toldAt});
        referee.withdraw(&cut, 8s);
        referee.witness("trick 4", "B", {&other, 12s});
        EXPECT_EQ(referee.report.desyncs, each.desyncs) << each.what;
    }
}

}  // namespace
}  // namespace velmora::test
